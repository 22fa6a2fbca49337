// vek: runs a command file of scenery edits.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/disk_files.h"
#include "run/interpreter.h"
#include "run/map_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && arguments.front() == "--map") {
    return vek::run_map_command({arguments.begin() + 1, arguments.end()}, std::cout, std::cerr);
  }
  vek::DiskFiles disk([](std::string_view line) {
    std::fprintf(stderr, "vek: %.*s\n", static_cast<int>(line.size()), line.data());
  });
  vek::HostConsole console;
  return static_cast<int>(vek::run_vek(arguments, disk, console));
}
