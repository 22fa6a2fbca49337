// Any bytes as a scenery to list, and to compare with the sample scenery
// either way round: the list's lines are the inventory of a run's report
// over the same file, the diff names what the tests' own walk finds
// different, and both JSON texts are JSON.
#include "harness.h"
#include "support/diff_check.h"
#include "support/sample_scenery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vek;
  static const Bytes sample = sample_scenery();
  const Bytes file = fuzz::as_bytes(data, size);
  const std::string list = check_list_of_file(file);
  if (!list.empty()) fuzz::check(false, list.c_str());
  const std::string forth = check_diff_of_files(sample, "SRC.BGL", file, "OUT.BGL");
  if (!forth.empty()) fuzz::check(false, forth.c_str());
  const std::string back = check_diff_of_files(file, "OUT.BGL", sample, "SRC.BGL");
  if (!back.empty()) fuzz::check(false, back.c_str());
  return 0;
}
