// Writing a fixture file for the small programs that lay out test inputs.
#ifndef VEK_TESTS_SUPPORT_WRITE_FILE_H_
#define VEK_TESTS_SUPPORT_WRITE_FILE_H_

#include <cstdio>
#include <string>
#include <string_view>

namespace vek {

// Creates or replaces `path` with `bytes`; false when any of it failed.
inline bool write_file(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_WRITE_FILE_H_
