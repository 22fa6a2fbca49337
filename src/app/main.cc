// vek: runs a command file of scenery edits. The options of the folders
// above the run (--check) are added here, on top of the run's own.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_mode.h"
#include "common/console.h"
#include "common/disk_files.h"
#include "run/command_file.h"
#include "run/options.h"

namespace {

bool stdout_failed = false;

void write_to(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  if ((!written || std::fflush(stream) != 0) && stream == stdout) stdout_failed = true;
}

vek::ExitStatus check(const std::vector<std::string>& operands, vek::Program& program);

constexpr std::array kOptions = {
    vek::Option{"--check", "BASENAME", "run it changing no file, and list its mistakes", check},
};

vek::ExitStatus check(const std::vector<std::string>& operands, vek::Program& program) {
  if (operands.size() != 1 || vek::split_command_line(operands.front(), 1).empty()) {
    program.errors(std::string("vek: --check takes one base name\n") +
                   "Usage: vek --check BASENAME\n" + "Try 'vek --help' for more information.\n");
    return vek::ExitStatus::kUsageError;
  }
  const vek::CheckStatus status =
      vek::check_command_file(operands.front(), program.host, program.out);
  return status == vek::CheckStatus::kClean ? vek::ExitStatus::kNormal : vek::ExitStatus::kFault;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  vek::DiskFiles disk([](std::string_view line) {
    std::fprintf(stderr, "vek: %.*s\n", static_cast<int>(line.size()), line.data());
  });
  vek::HostConsole console;
  vek::Program program{disk, console, [](std::string_view text) { write_to(stdout, text); },
                       [](std::string_view text) { write_to(stderr, text); }};
  const vek::ExitStatus status = vek::run_command_line(arguments, program, kOptions);
  if (!console.flush() || stdout_failed) {
    std::fprintf(stderr, "vek: the console (standard output) could not be written\n");
    return static_cast<int>(vek::ExitStatus::kFault);
  }
  return static_cast<int>(status);
}
