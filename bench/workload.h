// The benchmark's workload: a source scenery of nearly 64 KiB with about
// 1,900 elements of every type, the library objects it places, and a
// command file of about 2,000 items that makes about 650 stores of every
// kind and saves three times.
#ifndef VEK_BENCH_WORKLOAD_H_
#define VEK_BENCH_WORKLOAD_H_

#include <string>
#include <utility>
#include <vector>

#include "common/bytes.h"

namespace vek::bench {

struct Workload {
  Bytes source;     // SRC.BGL
  Bytes commands;   // the command file
  std::vector<std::pair<std::string, Bytes>> libraries;  // name, bytes
  int stores = 0;   // the stores the command file makes, as counted here
};

// `rounds` 2 gives the same run with twice the stores (the extra ones
// change no length, so that the scenery still fits).
Workload make_workload(int rounds = 1);

}  // namespace vek::bench
#endif  // VEK_BENCH_WORKLOAD_H_
