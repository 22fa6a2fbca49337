// Bytes written out by hand in a test: each value taken as its lower 8 bits.
#ifndef VEK_TESTS_SUPPORT_BYTES_OF_H_
#define VEK_TESTS_SUPPORT_BYTES_OF_H_

#include <initializer_list>

#include "common/bytes.h"

namespace vek {

inline Bytes bytes_of(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out += to_byte(v);
  return out;
}

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_BYTES_OF_H_
