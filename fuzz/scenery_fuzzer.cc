// Any bytes as the source scenery, under a command file that uses every
// command and saves.
#include "harness.h"
#include "support/sample_scenery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vek;
  static const Bytes command_file = every_command_file();
  static const Bytes library = sample_library_object();
  MemoryFiles files;
  files.files["DEMO.DAT"] = command_file;
  files.files["SRC.BGL"] = fuzz::as_bytes(data, size);
  files.files["OUT.BGL"] = "an earlier output";  // kept unless the source loads
  files.files["OBJ.LIB"] = library;
  const fuzz::Outcome outcome = fuzz::run_and_check(files);
  // The command file saves: a normal end has written the output.
  fuzz::check(outcome.status != ExitStatus::kNormal || files.files["OUT.BGL"] != "an earlier output",
              "a normal end without the output");
  return 0;
}
