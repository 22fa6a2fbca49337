// vek: runs a command file of scenery edits; `vek --check BASENAME` runs it
// with every change kept in memory and reports what it finds.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_mode.h"
#include "common/console.h"
#include "common/disk_files.h"
#include "run/command_file.h"
#include "run/interpreter.h"

namespace {

void write_to(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

constexpr int kUsageError = 2;

int check(const std::vector<std::string>& operands, vek::HostFiles& disk) {
  if (operands.size() != 1 || vek::split_command_line(operands.front(), 1).empty()) {
    write_to(stderr, "vek: --check takes one base name\nUsage: vek --check BASENAME\n");
    return kUsageError;
  }
  const vek::CheckStatus status = vek::check_command_file(
      operands.front(), disk, [](std::string_view text) { write_to(stdout, text); });
  return static_cast<int>(status);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  vek::DiskFiles disk([](std::string_view line) {
    std::fprintf(stderr, "vek: %.*s\n", static_cast<int>(line.size()), line.data());
  });
  if (!arguments.empty() && arguments.front() == "--check") {
    return check(std::vector<std::string>(arguments.begin() + 1, arguments.end()), disk);
  }
  vek::HostConsole console;
  const vek::ExitStatus status = vek::run_vek(arguments, disk, console);
  if (!console.flush()) {
    std::fprintf(stderr, "vek: the console (standard output) could not be written\n");
    return static_cast<int>(vek::ExitStatus::kFault);
  }
  return static_cast<int>(status);
}
