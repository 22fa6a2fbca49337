// Any bytes as a command file over the sample scenery and library object:
// for every scenery the run writes, --diff SRC.BGL OUTPUT names exactly
// the elements that the tests' own walk of the two files finds different.
#include "harness.h"
#include "support/diff_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vek;
  const DiffCheck check = check_diff_of_run(fuzz::as_bytes(data, size));
  if (!check.failure.empty()) fuzz::check(false, check.failure.c_str());
  return 0;
}
