// Any bytes as the command file over a small valid scenery and library
// object file: commands, their arguments and their order are all fuzzed.
#include "harness.h"
#include "support/sample_scenery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vek;
  static const Bytes source = sample_scenery();
  static const Bytes library = sample_library_object();
  MemoryFiles files;
  files.files["DEMO.DAT"] = fuzz::as_bytes(data, size);
  files.files["SRC.BGL"] = source;
  files.files["OUT.BGL"] = "an earlier output";  // kept unless the source loads
  files.files["OBJ.LIB"] = library;
  fuzz::run_and_check(files, "SRC.BGL");
  return 0;
}
