// vek: runs a command file of scenery edits.
#include <string>
#include <vector>

#include "common/console.h"
#include "common/disk_files.h"
#include "run/interpreter.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  vek::DiskFiles disk;
  vek::HostConsole console;
  return static_cast<int>(vek::run_vek(arguments, disk, console));
}
