// "patch" called on a store loaded from bytes written out here: the gates
// copies, the ranges set to 0, what is refused, and the outcome.
#include "edits/patch.h"

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "edits/colour_edits.h"
#include "scenery/scenery_format.h"
#include "support/command_sceneries.h"
#include "support/scenery_builder.h"
#include "support/store_fixture.h"

namespace vek {
namespace {

using Lines = std::vector<std::string>;

// The gates copy of polygon `p` with colour `to`, written out by position.
Bytes gates_copy(const Bytes& p, int to) {
  // Five bytes go in at index 23, so the colour that stood at index 26 of the polygon is now at
  // 31. The length grows by 5 as well, for example from 40 to 45.
  Bytes copy = p.substr(0, 23) + Bytes("\x0b\x05\x00XX", 5) + p.substr(23);
  copy[31] = to_byte(to);
  put_u16(copy, kLengthPos, get_u16(p, kLengthPos) + 5);
  return copy;
}

TEST(Patch, PolygonsOfTheColourGetAGatesCopyAndRangeZero) {
  SceneryBuilder b = patch_source();
  const Bytes source = b.build();
  StoreFixture fx(source);
  const ElementOutcome o = patch_polygons(fx.store, 3, 9, fx.report());
  EXPECT_EQ(kPolygon, o.type);
  EXPECT_EQ(Selection::kColour, o.selection.kind);
  EXPECT_EQ(3, o.selection.value);
  EXPECT_EQ((std::vector<int>{1, 3}), o.changed);
  // The source brings one gates element of its own; the two copies are added behind it.
  EXPECT_EQ(3, fx.store.count(kGates));
  auto& polys = b.sections[kPolygon];
  // Both copies must be taken before the ranges are set to 0 below, because a copy keeps the range
  // its polygon had at that moment.
  const Bytes copy1 = gates_copy(polys[0], 9), copy3 = gates_copy(polys[2], 9);
  EXPECT_EQ(45u, copy1.size());
  EXPECT_EQ(45, get_u16(copy1, kLengthPos));
  EXPECT_EQ(7, get_u16(copy1, kRangePos));  // the copy keeps the polygon's range
  EXPECT_EQ(Bytes("\x0b\x05\x00XX\x25\xe2\x02\x09\x00", 10), copy1.substr(23, 10));
  b.sections[kGates].push_back(copy1);
  b.sections[kGates].push_back(copy3);
  polys[0] = with_range(polys[0], 0);
  polys[2] = with_range(polys[2], 0);
  const Bytes out = fx.store.image();
  EXPECT_EQ(b.build(), out);
  // The copies add 45 and 35 bytes. Setting a range to 0 changes no size, so every added byte
  // comes from them, and section 9 moves by the same 80.
  EXPECT_EQ(get_u16(source, kTotalLengthPos) + 45 + 35, get_u16(out, kTotalLengthPos));
  EXPECT_EQ(get_u16(source, section_offset_pos(9)) + 80, get_u16(out, section_offset_pos(9)));
  EXPECT_EQ(Lines{}, fx.report_lines());
}

TEST(Patch, TwiceGivesTwoCopiesEachBySourceColour) {
  SceneryBuilder b = patch_source();
  StoreFixture fx(b.build());
  patch_polygons(fx.store, 3, 9, fx.report());
  patch_polygons(fx.store, 3, 10, fx.report());
  // The second copies are made from the polygons as the first "patch"
  // left them: range 0.
  auto& polys = b.sections[kPolygon];
  // The passes follow the two commands: the first copies the original ranges and then clears them,
  // so the second copies 0. Both commands find the same polygons, as "patch" gives its new colour
  // to the copy and not to the polygon.
  for (int to : {9, 10}) {
    b.sections[kGates].push_back(gates_copy(polys[0], to));
    b.sections[kGates].push_back(gates_copy(polys[2], to));
    polys[0] = with_range(polys[0], 0);
    polys[2] = with_range(polys[2], 0);
  }
  EXPECT_EQ(b.build(), fx.store.image());
}

TEST(Patch, AfterPolyTheCopyCarriesTheMarkTwice) {
  SceneryBuilder b = patch_source();
  StoreFixture fx(b.build());
  EditSettings s;
  s.find_option = "number";
  // Polygon 2 was loaded with colour 5, and that is what "patch" searches for below, whatever
  // "poly" has written into it since.
  s.find_value = 2;
  s.day = 1, s.dusk = 2, s.nite = 4;
  recolour_polygons(fx.store, s, kPolygon, fx.lines());
  // No test of the altered mark: the copy is made all the same.
  EXPECT_EQ(std::vector<int>{2}, patch_polygons(fx.store, 5, 12, fx.report()).changed);
  Bytes& p = b.sections[kPolygon][1];
  Bytes recoloured = p.substr(0, 23) + polygon_program_bytes(1, 2, 4) + p.substr(28);
  // 40 bytes, less the 5 replaced, plus the 40 of the program.
  put_u16(recoloured, kLengthPos, 75);
  const Bytes copy = gates_copy(recoloured, 12);
  // The colour is written by position. In a recoloured polygon, index 31 of the copy falls on the
  // first X of the program's opening bytes, so 12 appears there as 0x0c.
  EXPECT_EQ(Bytes("\x0b\x05\x00XX\x0b\x05\x00\x0cX", 10), copy.substr(23, 10));
  b.sections[kGates].push_back(copy);
  p = with_range(recoloured, 0);
  EXPECT_EQ(b.build(), fx.store.image());
}

TEST(Patch, NothingHappensWithoutAMatchOrWithABadColour) {
  // When both colours are bad, only "patch_from" is reported, as the case -3, 256 shows.
  struct Case {
    int from, to;
    Lines lines;
    std::string_view bad;  // the setting of the bad value, if any
  } cases[] = {
      {4, 9, {}, ""},
      {19, 9, {}, ""},  // directory colours are 0..15
      {300, 2, {"Error: value over 255 or under 0 [ 300 ]"}, "patch_from"},
      {3, -1, {"Error: value over 255 or under 0 [-1 ]"}, "patch_to"},
      {-3, 256, {"Error: value over 255 or under 0 [-3 ]"}, "patch_from"},
  };
  const Bytes source = patch_source().build();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.to));
    StoreFixture fx(source);
    const ElementOutcome o = patch_polygons(fx.store, c.from, c.to, fx.report());
    EXPECT_EQ(std::vector<int>{}, o.changed);
    EXPECT_EQ(c.bad, o.bad_values.empty() ? "" : o.bad_values[0].setting);
    EXPECT_EQ(source, fx.store.image());
    EXPECT_EQ(c.lines, fx.report_lines());
  }
}

TEST(Patch, AShortPolygonIsSkipped) {
  SceneryBuilder b = patch_source();
  // The colour is still 3, so the polygon is selected and then skipped for its 27 bytes. It must
  // also keep its range 7: only polygon 3 is cleared in the expected image.
  b.sections[kPolygon][0] = make_area(kPolygon, 3, 7, 27);
  StoreFixture fx(b.build());
  const ElementOutcome o = patch_polygons(fx.store, 3, 9, fx.report());
  EXPECT_EQ(std::vector<int>{1}, o.too_short);
  EXPECT_EQ(std::vector<int>{3}, o.changed);
  b.sections[kGates].push_back(gates_copy(b.sections[kPolygon][2], 9));
  b.sections[kPolygon][2] = with_range(b.sections[kPolygon][2], 0);
  EXPECT_EQ(b.build(), fx.store.image());
  EXPECT_EQ(Lines{" Skipped: polygon element  1  is too short for a gates copy"},
            fx.report_lines());
}

}  // namespace
}  // namespace vek
