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

void HostConsole::write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void HostConsole::clear() {
  if (VEK_ISATTY(VEK_FILENO(stdout))) write("\x1b[2J\x1b[H");
}

}  // namespace vek
