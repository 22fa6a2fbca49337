// Any bytes as the library object file, inserted into a small valid
// scenery by a command file that uses every command and saves.
#include "harness.h"
#include "support/sample_scenery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vek;
  static const Bytes command_file = every_command_file();
  static const Bytes source = sample_scenery();
  MemoryFiles files;
  files.files["DEMO.DAT"] = command_file;
  files.files["SRC.BGL"] = source;
  files.files["OUT.BGL"] = "an earlier output";  // kept unless the source loads
  files.files["OBJ.LIB"] = fuzz::as_bytes(data, size);
  const fuzz::Outcome outcome = fuzz::run_and_check(files, "SRC.BGL");
  fuzz::check(outcome.status != ExitStatus::kNormal || files.files["OUT.BGL"] != "an earlier output",
              "a normal end without the output");
  return 0;
}
