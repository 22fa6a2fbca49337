// vek: runs a command file of scenery edits.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/disk_files.h"
#include "run/interpreter.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  vek::DiskFiles disk([](std::string_view line) {
    std::fprintf(stderr, "vek: %.*s\n", static_cast<int>(line.size()), line.data());
  });
  vek::HostConsole console;
  return static_cast<int>(vek::run_vek(arguments, disk, console));
}
