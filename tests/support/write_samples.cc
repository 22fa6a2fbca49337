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

namespace {

bool write(const std::string& path, const vek::Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vek_write_samples FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  vek::Bytes stop = vek::every_command_file();
  stop.insert(stop.rfind("end\r\n"), "report\r\n");  // a second "report" is a stop
  const bool written = write(folder + "SRC.BGL", vek::sample_scenery()) &&
                       write(folder + "OBJ.LIB", vek::sample_library_object()) &&
                       write(folder + "EVERY.DAT", vek::every_command_file()) &&
                       write(folder + "TWICE.DAT", vek::every_command_file(true)) &&
                       write(folder + "STOP.DAT", stop);
  if (!written) {
    std::fprintf(stderr, "vek_write_samples: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
