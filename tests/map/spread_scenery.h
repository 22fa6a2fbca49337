// The sceneries of the map's spread cases and of its page's tests.
//
// A scenery like those a new user brings: a dense bulk of 1,500 elements
// within 0.3 units of the centre, and the output of a run from it that
// added 93 elements, one right under the centre and three groups a few
// thousand units away.
#ifndef VEK_TESTS_MAP_SPREAD_SCENERY_H_
#define VEK_TESTS_MAP_SPREAD_SCENERY_H_

#include "common/bytes.h"

namespace vek::map_test {

// Centre N 16500 E 16200. Element i (0..1499) of the source is of type
// 1 + i MOD 9, at N 16500 + ((37 i) MOD 61 - 30) / 100 and
// E 16200 + ((53 i) MOD 67 - 33) / 110; elements 1490..1494 all stand at
// N 16500.1 E 16200.1 (a stack of five).
Bytes spread_source();

// The source (167 elements of each of the types 1 to 6, 166 of each of
// the types 7 to 9) with the range of its first ten polygons set to 999,
// then: building 167 at the centre; buildings 168..227 near N 16500
// E 19200 (3,000 units east); navaids 168..187 near N 14000 E 16200
// (2,500 units south); gates 167..178 near N 19000 E 19500.
Bytes spread_output();

// A small scenery for the page's hand-computed places: centre N 16500
// E 16200; polygons 1 (colour byte 37: Light Grey, range 100) and 2
// (colour 12) both at N 16501 E 16202; line 1 (colour 12: Red) at
// N 16500.5 E 16201; building 1 at N 16499 E 16198.
Bytes small_source();

// The small scenery with the line's colour byte set to 9 (Yellow).
Bytes small_output();

}  // namespace vek::map_test
#endif  // VEK_TESTS_MAP_SPREAD_SCENERY_H_
