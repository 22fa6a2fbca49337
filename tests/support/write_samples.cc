// Writes the sample files of the system-call fault test into a folder:
// the scenery SRC.BGL, the library object OBJ.LIB and three command files
// that use every command: EVERY.DAT (one "save", a normal end), TWICE.DAT
// (two "save"s) and STOP.DAT (ended by a stop after its "save", so that
// the patch file is written and kept).
//
//   vek_write_samples FOLDER
#include <cstdio>
#include <string>

#include "support/sample_scenery.h"
#include "support/write_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vek_write_samples FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  vek::Bytes stop = vek::every_command_file();
  stop.insert(stop.rfind("end\r\n"), "report\r\n");  // a second "report" is a stop
  const bool written = vek::write_file(folder + "SRC.BGL", vek::sample_scenery()) &&
                       vek::write_file(folder + "OBJ.LIB", vek::sample_library_object()) &&
                       vek::write_file(folder + "EVERY.DAT", vek::every_command_file()) &&
                       vek::write_file(folder + "TWICE.DAT", vek::every_command_file(true)) &&
                       vek::write_file(folder + "STOP.DAT", stop);
  if (!written) {
    std::fprintf(stderr, "vek_write_samples: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
