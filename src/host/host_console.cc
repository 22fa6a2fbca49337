#include "host/console.h"

#include "host/host_process.h"

#ifdef _WIN32
#include <io.h>
#define VEK_ISATTY _isatty
#else
#include <unistd.h>

#include <cerrno>
#define VEK_ISATTY isatty
#endif

namespace vek {
namespace {

constexpr size_t kBlock = 1 << 16;
constexpr int kStandardOutput = 1;

// Writes all of `text` to standard output; false when a write fails.
bool write_out(std::string_view text) {
  while (!text.empty()) {
#ifdef _WIN32
    const unsigned part = text.size() > kBlock ? static_cast<unsigned>(kBlock)
                                               : static_cast<unsigned>(text.size());
    const int n = _write(kStandardOutput, text.data(), part);
    if (n <= 0) return false;
#else
    const ssize_t n = ::write(kStandardOutput, text.data(), text.size());
    // A signal that asks the program to end gives up a write that waits
    // for a reader.
    if (n < 0 && errno == EINTR && interruption() == 0) continue;
    if (n <= 0) return false;
#endif
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

void HostConsole::write(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= kBlock) flush();
}

void HostConsole::take_lines(LineWriter& lines) {
  // Room for a block and the longest line that fills it, so that the
  // block never grows by copying.
  pending_.reserve(2 * kBlock);
  lines.write_into(&pending_, kBlock, [this] { flush(); });
}

void HostConsole::clear() {
  if (VEK_ISATTY(kStandardOutput)) write("\x1b[2J\x1b[H");
}

// A block that could not be written is remembered: the console is
// incomplete from then on, and every later flush says so.
bool HostConsole::flush() {
  if (!pending_.empty() && !failed_) failed_ = !write_out(pending_);
  pending_.clear();
  return !failed_;
}

}  // namespace vek
