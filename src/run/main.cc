// vek: runs a command file of scenery edits.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/disk_files.h"
#include "run/options.h"

namespace {

void write_to(std::FILE* stream, std::string_view text) {
  // The view need not end in a null character, so its length is passed. The flush sends the text
  // on at once instead of leaving it in the stream's buffer.
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  vek::DiskFiles disk([](std::string_view line) {
    std::fprintf(stderr, "vek: %.*s\n", static_cast<int>(line.size()), line.data());
  });
  vek::HostConsole console;
  // Program holds references to `disk` and `console`, so both must outlive it.
  vek::Program program{disk, console, [](std::string_view text) { write_to(stdout, text); },
                       [](std::string_view text) { write_to(stderr, text); }};
  return static_cast<int>(vek::run_command_line(arguments, program));
}
