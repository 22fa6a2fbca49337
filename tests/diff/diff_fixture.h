// The small pair of sceneries that the tests of --diff compare: BEFORE.BGL
// and AFTER.BGL differ in every way the diff tells apart.
#ifndef VEK_TESTS_DIFF_DIFF_FIXTURE_H_
#define VEK_TESTS_DIFF_DIFF_FIXTURE_H_

#include "common/bytes.h"

namespace vek {

Bytes before_scenery();
Bytes after_scenery();

}  // namespace vek
#endif  // VEK_TESTS_DIFF_DIFF_FIXTURE_H_
