// Builds library object files for tests: the list offset, the object and
// the substitution list closed by the end code 255.
#ifndef VEK_TESTS_SUPPORT_LIBRARY_FILE_H_
#define VEK_TESTS_SUPPORT_LIBRARY_FILE_H_

#include <utility>
#include <vector>

#include "common/bytes.h"

namespace vek {

// One substitution entry: the placeholder code and its target offset.
using LibraryEntry = std::pair<int, int>;

inline Bytes make_library(ByteView object, const std::vector<LibraryEntry>& entries) {
  Bytes file = u16_bytes(static_cast<long>(object.size()) + 2);
  file += object;
  for (const auto& [code, target] : entries) file += to_byte(code) + u16_bytes(target);
  file += '\xff';
  return file;
}

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_LIBRARY_FILE_H_
