// Any bytes as the command file, with no other file present.
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vek;
  MemoryFiles files;
  files.files["DEMO.DAT"] = fuzz::as_bytes(data, size);
  fuzz::run_and_check(files);
  return 0;
}
