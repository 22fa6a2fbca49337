// The sceneries and records that the tests of one command share, at the
// level of its operation and at the level of the command language: the
// same bytes, so that the two levels check one case.
#ifndef VEK_TESTS_SUPPORT_COMMAND_SCENERIES_H_
#define VEK_TESTS_SUPPORT_COMMAND_SCENERIES_H_

#include "common/bytes.h"
#include "scenery/encodings.h"
#include "scenery/scenery_format.h"
#include "support/bytes_of.h"
#include "support/library_file.h"
#include "support/scenery_builder.h"

namespace vek {

// A navaid of `length` bytes with kind 79, the frequency code, the east
// and north codes and the heading value at the places the ILS search reads.
inline Bytes make_ils(int low, int high, double east, double north, int heading, int range,
                      int length = 24) {
  Bytes e = bytes_of({62, length, 0, 1, 2, 3, 4, range, 0, 79, low, high});
  e += encode_coordinate(east) + encode_coordinate(north) + u16_bytes(heading);
  e.resize(static_cast<size_t>(length), '\x07');
  return e;
}

// "library": the centred builder's navaid, ten gates elements and a
// building.
inline SceneryBuilder library_source() {
  SceneryBuilder b = centred_builder();
  for (int i = 0; i < 10; ++i) b.add(8, make_record(8, 9, 30, i, 16384, 16384));
  b.add(9, make_record(9, 9, 40, 1, 16384, 16384));
  return b;
}

// A library object of `length` bytes: kind 9, its length field, then 0xEE.
inline Bytes library_object(int length) {
  Bytes o = bytes_of({9, length, 0});
  o.resize(static_cast<size_t>(length), '\xee');
  return o;
}

// A library object of 40 bytes with every placeholder once, "N" twice;
// targets are file offsets (the element starts at offset 2), n is 42.
inline Bytes every_placeholder_library() {
  return make_library(library_object(40), {{'N', 5},
                                           {'e', 9},
                                           {'r', 11},
                                           {'s', 13},
                                           {'h', 15},
                                           {'p', 17},
                                           {'b', 19},
                                           {'x', 21},
                                           {'y', 23},
                                           {'z', 25},
                                           {'A', 27},
                                           {'a', 31},
                                           {'E', 33},
                                           {'n', 37},
                                           {1, 39},
                                           {'N', 40}});
}

// The radio commands: one navaid, one polygon and one gates element; the
// centre codes have the high halves 06 00 (north) and FC FF (east).
inline SceneryBuilder radio_source() {
  SceneryBuilder b = centred_builder();
  b.add(2, make_record(2, 7, 30, 5, 16384, 16384, 3));
  b.add(8, make_record(8, 9, 60, 1, 16384, 16384));
  return b;
}

// "patch" and "setrange": polygons of colours 3, 5 and 3 (the last one 30
// bytes long), a line, a gates element and a building.
inline SceneryBuilder patch_source() {
  SceneryBuilder b;
  b.add(2, make_area(kPolygon, 3, 7));
  b.add(2, make_area(kPolygon, 5, 7));
  b.add(2, make_area(kPolygon, 3, 2, 30));
  b.add(5, make_line({{0, 0}, {30, 40}}, 3));
  b.add(8, make_record(8, 8, 58, 4, 16384, 16384));
  b.add(9, make_record(9, 9, 60, 1, 16000, 17000));
  return b;
}

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_COMMAND_SCENERIES_H_
