/*
 * Builds pairs of source and output files from one shared builder each, so that an output differs
 * from its source only by the edits made here.
 */
#include "map/spread_scenery.h"

#include "support/scenery_builder.h"

namespace vek::map_test {
namespace {

// Indexed by type; types start at 1, so slot 0 only fills the place.
constexpr int kLengths[10] = {0, 28, 28, 28, 28, 28, 36, 30, 30, 32};

Bytes element(int type, int i, double north, double east) {
  return make_record(type, type, kLengths[type], i % 300, north, east, i % 16);
}

SceneryBuilder source_builder() {
  SceneryBuilder b;
  b.centre_north = 16500;
  b.centre_east = 16200;
  for (int i = 0; i < 1500; ++i) {
    const int type = 1 + i % 9;
    // The two offsets repeat together only after 61 * 67 = 4087 steps, so this formula puts no two
    // of the 1500 elements on one point.
    double north = 16500 + ((37 * i) % 61 - 30) / 100.0;
    double east = 16200 + ((53 * i) % 67 - 33) / 110.0;
    if (i >= 1490 && i < 1495) north = 16500.1, east = 16200.1;
    b.add(type, element(type, i, north, east));
  }
  return b;
}

}  // namespace

Bytes spread_source() { return source_builder().build(); }

Bytes spread_output() {
  SceneryBuilder b = source_builder();
  // element() gives ranges of 0..299, so 999 changes each of these records.
  for (int k = 0; k < 10; ++k)
    b.sections[2][static_cast<size_t>(k)] = with_range(b.sections[2][static_cast<size_t>(k)], 999);
  // Added after the source's buildings, whose numbers, and so their pairing, stay as they were.
  b.add(9, element(9, 0, 16500, 16200));
  for (int k = 0; k < 60; ++k)
    b.add(9, element(9, k, 16500 + (k % 6) * 0.25, 19200 + (k / 6) * 0.2));
  for (int k = 0; k < 20; ++k)
    b.add(1, element(1, k, 14000 + (k % 5) * 0.1, 16200 + (k / 5) * 0.125));
  // A diagonal, ending at N 19005.5 E 19494.5 for k = 11.
  for (int k = 0; k < 12; ++k) b.add(8, element(8, k, 19000 + k * 0.5, 19500 - k * 0.5));
  return b.build();
}

namespace {

Bytes small(int line_colour) {
  SceneryBuilder b;
  b.centre_north = 16500;
  b.centre_east = 16200;
  b.add(2, make_record(2, 4, 30, 100, 16501, 16202, 37));
  b.add(2, make_record(2, 4, 30, 0, 16501, 16202, 12));
  b.add(5, make_record(5, 5, 30, 0, 16500.5, 16201, line_colour));
  b.add(9, make_record(9, 9, 40, 7, 16499, 16198));
  return b.build();
}

}  // namespace

Bytes small_source() { return small(12); }
Bytes small_output() { return small(9); }

}  // namespace vek::map_test
