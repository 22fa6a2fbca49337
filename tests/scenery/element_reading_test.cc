#include "scenery/element_reading.h"

#include <gtest/gtest.h>

#include "common/bytes.h"

namespace vek {
namespace {

// A 30-byte polygon record with the altered mark 11, 5, 0 at bytes 24-26.
Bytes marked_record() {
  Bytes r(30, '\x01');
  r[0] = 35;
  r[1] = 30;
  r[2] = 0;
  r[23] = 11;
  r[24] = 5;
  r[25] = 0;
  return r;
}

TEST(ElementReading, TheMarkInTheRecordAndTheMarkTheInventoryShows) {
  const Bytes whole = marked_record();
  EXPECT_TRUE(carries_altered_mark(whole));
  EXPECT_TRUE(shown_as_altered(whole));

  // A record of 25 bytes that ends on 11, 5, followed in the file by a 0:
  // the record carries no mark, but the inventory's window reads on and
  // shows it as altered.
  const Bytes cut = whole.substr(0, 25);
  const Bytes window = cut + Bytes("\x00\x79", 2);
  EXPECT_FALSE(carries_altered_mark(cut));
  EXPECT_TRUE(shown_as_altered(window));
  // Cut short with no bytes after it, the missing byte reads as 0 too.
  EXPECT_TRUE(shown_as_altered(cut));
  // Followed by another byte, it is no mark in either reading.
  EXPECT_FALSE(shown_as_altered(cut + Bytes("\x07", 1)));

  // A lone 11 at byte 24 is no mark.
  Bytes lone = whole;
  lone[24] = 6;
  EXPECT_FALSE(carries_altered_mark(lone));
  EXPECT_FALSE(shown_as_altered(lone));
}

TEST(ElementReading, WhereEachTypeStandsPlainAndAltered) {
  struct Row {
    int type;
    bool altered;
    PlaceSource source;
    long north_pos;
    long east_pos;
  };
  const Row rows[] = {
      {1, false, PlaceSource::kTypeCodes, 17, 13},
      {1, true, PlaceSource::kRadioHalves, 4, 6},
      {2, false, PlaceSource::kTypeCodes, 12, 20},
      {2, true, PlaceSource::kTypeCodes, 12, 20},
      {5, true, PlaceSource::kTypeCodes, 12, 20},
      {6, false, PlaceSource::kTypeCodes, 25, 33},
      {6, true, PlaceSource::kPolygonCodes, 12, 20},
      {8, false, PlaceSource::kTypeCodes, 18, 26},
      {8, true, PlaceSource::kPolygonCodes, 12, 20},
      {9, true, PlaceSource::kPolygonCodes, 12, 20},
  };
  for (const Row& row : rows) {
    const ElementPlace place = element_place(row.type, row.altered);
    EXPECT_EQ(row.source, place.source) << row.type << " " << row.altered;
    EXPECT_EQ(row.north_pos, place.north_pos) << row.type << " " << row.altered;
    EXPECT_EQ(row.east_pos, place.east_pos) << row.type << " " << row.altered;
  }
}

TEST(ElementReading, PlaceValuesFromCodesAndFromWholeParts) {
  Bytes r(40, '\0');
  // North code at 12-15: 00 80 01 00 is 16384 + 1.5; east at 20-23 zero.
  r[11] = 0;
  r[12] = '\x80';
  r[13] = 1;
  r[14] = 0;
  PlaceValues v = place_values(element_place(2, false), r);
  EXPECT_DOUBLE_EQ(16385.5, v.north);
  EXPECT_DOUBLE_EQ(16384.0, v.east);
  PlaceFixed f = place_fixed(element_place(2, false), r);
  EXPECT_EQ(1073840128, f.north);
  EXPECT_EQ(1073741824, f.east);
  // A radio element's whole parts: bytes 4-5 = 2, 0; bytes 6-7 = FF FF.
  r[3] = 2;
  r[4] = 0;
  r[5] = '\xff';
  r[6] = '\xff';
  v = place_values(element_place(1, true), r);
  EXPECT_DOUBLE_EQ(16386.0, v.north);
  EXPECT_DOUBLE_EQ(16383.0, v.east);
  f = place_fixed(element_place(1, true), r);
  EXPECT_EQ(1073872896, f.north);
  EXPECT_EQ(1073676288, f.east);
}

}  // namespace
}  // namespace vek
