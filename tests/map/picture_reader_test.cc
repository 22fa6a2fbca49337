// A scenery file's bytes read into the picture of its map: the values its
// inventory shows, the places and colours of elements VEK altered, and the
// faults of a damaged file.
#include <gtest/gtest.h>

#include <string>

#include "common/fault.h"
#include "map/picture_reader.h"
#include "support/bytes_of.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

void expect_element(const MapElement& e, int type, int number, int range, double north,
                    double east, int colour, bool altered) {
  SCOPED_TRACE("element " + std::to_string(number) + " of type " + std::to_string(type));
  EXPECT_EQ(type, e.type);
  EXPECT_EQ(number, e.number);
  EXPECT_EQ(range, e.range);
  EXPECT_EQ(north, e.north);
  EXPECT_EQ(east, e.east);
  EXPECT_EQ(colour, e.colour);
  EXPECT_EQ(altered, e.altered);
}

TEST(PictureReader, ElementsHaveTheValuesOfTheirInventoryLines) {
  SceneryBuilder b;
  b.centre_east = 16384.5;
  b.centre_north = 16000.03125;
  b.add(1, make_record(1, 7, 30, 60, 16501, 16199.75));
  const Bytes first = make_record(2, 7, 40, 5, 16390.25, 16380.0, 37);
  b.add(2, first);
  b.add(2, make_record(2, 7, 30, -2, 5000, 6000, 0x1F));
  b.add(4, make_record(4, 3, 24, 9, -10000.0, 16384.0, 12));
  b.add(5, make_record(5, 5, 30, 0, 16500.375, 16200.125, 0x2F));
  b.add(9, make_record(9, 9, 40, 120, 16500.0625, 16200.5625));
  const SceneryPicture p = read_picture("SRC.BGL", b.build());
  EXPECT_EQ("SRC.BGL", p.name);
  EXPECT_EQ(16000.03125, p.centre_north);
  EXPECT_EQ(16384.5, p.centre_east);
  ASSERT_EQ(6u, p.elements.size());
  expect_element(p.elements[0], 1, 1, 60, 16501, 16199.75, -1, false);
  expect_element(p.elements[1], 2, 1, 5, 16390.25, 16380.0, 5, false);
  expect_element(p.elements[2], 2, 2, -2, 5000, 6000, 15, false);
  expect_element(p.elements[3], 4, 1, 9, -10000.0, 16384.0, -1, false);  // a road has no colour
  expect_element(p.elements[4], 5, 1, 0, 16500.375, 16200.125, 15, false);
  expect_element(p.elements[5], 9, 1, 120, 16500.0625, 16200.5625, -1, false);
  EXPECT_EQ(first, p.elements[1].record);
}

TEST(PictureReader, FieldsPastAShortRecordTakeTheBytesAfterIt) {
  SceneryBuilder b;
  // 26 bytes: the colour byte 27 is the next record's kind byte, 43.
  b.add(2, make_record(2, 7, 26, 1, 16500, 16200, 0));
  b.add(2, make_record(2, 43, 30, 2, 16501, 16201, 3));
  const SceneryPicture p = read_picture("SRC.BGL", b.build());
  ASSERT_EQ(2u, p.elements.size());
  EXPECT_EQ(11, p.elements[0].colour);  // 43 MOD 16
  EXPECT_EQ(26u, p.elements[0].record.size());
  EXPECT_EQ(3, p.elements[1].colour);
}

// The first 23 bytes of a record, which VEK's edits keep.
Bytes head(int type, double north, double east, int range = 0) {
  return make_record(type, 4, 23, range, north, east);
}

Bytes with_length(Bytes record) {
  put_u16(record, 2, static_cast<long>(record.size()));
  return record;
}

TEST(PictureReader, AlteredElementsTakeTheirPlaceAndDayColourFromWhatVekWrote) {
  const Bytes mark = bytes_of({11, 5, 0, 'X', 'X'});
  SceneryBuilder b;
  // A radio element: the whole parts of north 16500 and east 16200 in
  // bytes 4-5 (116) and 6-7 (-184), blanks at 13-23.
  b.add(1, bytes_of({62, 46, 0, 0x74, 0x00, 0x48, 0xFF, 64, 0, 11, 14, 0}) + Bytes(11, ' ') +
               mark + bytes_of({30, 18, 0, 48, 24, 1, 2, 3, 4, 30, 55, 82, 60, ' ', ' ', ' ', ' ', 0}));
  // A polygon with VEK's colour program: night 0, dusk 6, day 9.
  b.add(2, with_length(head(2, 16500.5, 16200.25, 100) + mark +
                       bytes_of({35, 15, 0, 140, 2, 4, 0, 37, 226, 2, 0, 0, 11, 23, 0}) +
                       bytes_of({35, 15, 0, 140, 2, 2, 0, 37, 226, 2, 6, 0, 11, 8, 0, 37, 226, 2, 9, 9}) +
                       bytes_of({1, 2, 3})));
  // A polygon with the mark and some other program: no colour known.
  b.add(2, with_length(head(2, 16501, 16201) + mark + bytes_of({37, 226, 2, 9, 0, 1, 2, 3})));
  // A line with VEK's colour program: night 0, dusk 6, day 2.
  b.add(5, with_length(head(5, 16499.875, 16200.75) + mark +
                       bytes_of({35, 12, 0, 140, 2, 4, 0, 18, 0, 11, 17, 0}) +
                       bytes_of({35, 12, 0, 140, 2, 2, 0, 18, 6, 11, 5, 0, 18, 2})));
  // A gates copy of a polygon: the polygon's head, the mark, the rest of it.
  const Bytes polygon = make_record(2, 4, 30, 80, 16499.75, 16201.0, 4);
  b.add(8, with_length(polygon.substr(0, 23) + mark + polygon.substr(23)));
  const SceneryPicture p = read_picture("OUT.BGL", b.build());
  ASSERT_EQ(5u, p.elements.size());
  expect_element(p.elements[0], 1, 1, 64, 16500, 16200, -1, true);
  expect_element(p.elements[1], 2, 1, 100, 16500.5, 16200.25, 9, true);
  expect_element(p.elements[2], 2, 2, 0, 16501, 16201, -1, true);
  expect_element(p.elements[3], 5, 1, 0, 16499.875, 16200.75, 2, true);
  expect_element(p.elements[4], 8, 1, 80, 16499.75, 16201.0, -1, true);
}

TEST(PictureReader, ADamagedFileIsTheFaultOfARun) {
  SceneryBuilder b;
  b.add(2, make_record(2, 7, 40, 5, 16390.25, 16380.0, 37));
  b.add(5, make_record(5, 5, 30, 0, 16500, 16200, 3));
  const Bytes good = b.build();
  const size_t polygon = 34 + 1;  // after the navaid end marker
  const Bytes zero_length = with_record_length(good, polygon, 0);
  const Bytes too_long = with_record_length(good, polygon, 0x4000 + 40);
  Bytes no_end_marker = good.substr(0, good.size() - 5);
  const struct {
    const char* name;
    Bytes file;
    FaultKind kind;
    const char* text;
  } cases[] = {
      {"length 0", zero_length, FaultKind::kFatal,
       "Bad scenery file: element 1 of type 2 (polygon) at offset 23h has length 0"},
      {"past the end", too_long, FaultKind::kFatal,
       "Bad scenery file: element 1 of type 2 (polygon) at offset 23h runs past the end of the file"},
      {"no end marker", no_end_marker, FaultKind::kFatal,
       "Bad scenery file: element 2 of type 5 (line) at offset 6Ch lies at the end of the file: "
       "the section has no end marker"},
      {"33 bytes", Bytes(33, '\0'), FaultKind::kEarlyEnd, "Bad source file request..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      read_picture("SRC.BGL", c.file);
      ADD_FAILURE() << "no fault";
    } catch (const Fault& fault) {
      EXPECT_EQ(c.kind, fault.kind);
      EXPECT_EQ(c.text, fault.text);
    }
  }
  // 34 bytes of zeros: every section offset 0, so every section starts at
  // byte 1, whose 0 is no end marker and whose length 0 is no record.
  try {
    read_picture("SRC.BGL", Bytes(34, '\0'));
    ADD_FAILURE() << "no fault";
  } catch (const Fault& fault) {
    EXPECT_EQ("Bad scenery file: element 1 of type 1 (navaid) at offset 0h has length 0", fault.text);
  }
}

TEST(PictureReader, AnEmptySceneryHasNoElements) {
  SceneryBuilder b;
  b.centre_north = 16500;
  b.centre_east = 16200;
  const Bytes empty = b.build();
  ASSERT_EQ(43u, empty.size());  // too short for a run
  const SceneryPicture p = read_picture("EMPTY.BGL", empty);
  EXPECT_TRUE(p.elements.empty());
  EXPECT_EQ(16500, p.centre_north);
  EXPECT_EQ(16200, p.centre_east);
}

}  // namespace
}  // namespace vek
