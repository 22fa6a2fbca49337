// What the end-to-end tests of a hostile host share: the vek under test,
// the skip of the cases a Windows vek under Wine does not meet, and the
// files of the sample run.
#ifndef VEK_TESTS_E2E_HOSTILE_FIXTURES_H_
#define VEK_TESTS_E2E_HOSTILE_FIXTURES_H_

#include <gtest/gtest.h>

#include <string>

#include "e2e/run_binary.h"
#include "support/sample_scenery.h"

namespace vek::e2e {

inline const VekUnderTest& vek() { return vek_under_test(VEK_BINARY); }

#define SKIP_ON_WINDOWS(why) \
  if (vek().windows()) GTEST_SKIP() << why << ": a Windows vek under Wine meets none of it"

// SRC.BGL, OBJ.LIB, and `commands` as DEMO.DAT.
inline void lay_out(const TempFolder& folder, const std::string& commands) {
  folder.write("SRC.BGL", sample_scenery());
  folder.write("OBJ.LIB", sample_library_object());
  folder.write("DEMO.DAT", commands);
}

}  // namespace vek::e2e
#endif  // VEK_TESTS_E2E_HOSTILE_FIXTURES_H_
