/*
 * Gathers console text in memory and passes it to standard output on a flush, or once 65536 bytes
 * are waiting.
 */
#include <cstdio>

#include "common/console.h"

#ifdef _WIN32
#include <io.h>
#define VEK_ISATTY _isatty
#define VEK_FILENO _fileno
#else
#include <unistd.h>
#define VEK_ISATTY isatty
#define VEK_FILENO fileno
#endif

namespace vek {
namespace {
constexpr size_t kBlock = 1 << 16;
}

void HostConsole::write(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= kBlock) flush();
}

// Goes through write() so that the clear keeps its place after pending text.
void HostConsole::clear() {
  if (VEK_ISATTY(VEK_FILENO(stdout))) write("\x1b[2J\x1b[H");
}

bool HostConsole::flush() {
  if (!pending_.empty() && !failed_) {
    failed_ = std::fwrite(pending_.data(), 1, pending_.size(), stdout) != pending_.size();
  }
  // Text is dropped even after a failure, so pending_ cannot grow without end.
  pending_.clear();
  if (std::fflush(stdout) != 0) failed_ = true;
  return !failed_;
}

}  // namespace vek
