// The check of --diff over a run: for every scenery a run wrote from the
// sample scenery, the elements the diff names are exactly those that the
// tests' own walk of the two files finds different. Shared by the tests,
// over the seed corpora, and by the fuzz target of the diff.
#ifndef VEK_TESTS_SUPPORT_DIFF_CHECK_H_
#define VEK_TESTS_SUPPORT_DIFF_CHECK_H_

#include <string>

#include "common/bytes.h"

namespace vek {

struct DiffCheck {
  int outputs = 0;      // sceneries the run wrote and the diff compared
  std::string failure;  // what broke, or empty
};

// Runs `command_file` as DEMO.DAT over "SRC.BGL" (the sample scenery) and
// "OBJ.LIB" in memory, then compares the source with every file the run
// wrote other than the report and the patch file: in the diff's value and
// in its lines, the elements named, in the order of the file, and that a
// file compared with itself is the same in one line.
DiffCheck check_diff_of_run(const Bytes& command_file);

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_DIFF_CHECK_H_
