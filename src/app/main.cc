// vek: runs a command file of scenery edits, or with --map draws a scenery.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/disk_files.h"
#include "run/interpreter.h"
#include "app/map_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && arguments.front() == "--map") {
    return vek::run_map_command({arguments.begin() + 1, arguments.end()}, std::cout, std::cerr);
  }
  vek::DiskFiles disk([](std::string_view line) {
    std::fprintf(stderr, "vek: %.*s\n", static_cast<int>(line.size()), line.data());
  });
  vek::HostConsole console;
  const vek::ExitStatus status = vek::run_vek(arguments, disk, console);
  if (!console.flush()) {
    std::fprintf(stderr, "vek: the console (standard output) could not be written\n");
    return static_cast<int>(vek::ExitStatus::kFault);
  }
  return static_cast<int>(status);
}
