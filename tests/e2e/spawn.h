// A program run the way a hostile host may start it: standard input,
// output or error closed, standard output a pipe whose reader leaves at
// once, its memory limited; and what it took.
#ifndef VEK_TESTS_E2E_SPAWN_H_
#define VEK_TESTS_E2E_SPAWN_H_

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vek::e2e {

struct SpawnOptions {
  bool close_input = false;         // standard input closed (`<&-`)
  bool close_output = false;        // standard output closed (`>&-`)
  bool close_errors = false;        // standard error closed (`2>&-`)
  bool output_reader_gone = false;  // standard output a pipe nobody reads
  size_t address_space = 0;         // the most memory it may map; 0: no limit
};

struct Spawned {
  int status = -1;              // the exit status; -1 when a signal ended it
  int signal = 0;               // the signal that ended it
  long peak_kib = 0;            // its peak resident memory
  std::string console, errors;  // standard output and error, when open
};

// Runs `program` with `arguments` in `folder` to its end, standard input
// empty and the variables VEK_DRIVE_A .. VEK_DRIVE_Z unset.
Spawned spawn(const std::string& program, const std::filesystem::path& folder,
              const std::vector<std::string>& arguments, const SpawnOptions& options = {});

}  // namespace vek::e2e
#endif  // VEK_TESTS_E2E_SPAWN_H_
