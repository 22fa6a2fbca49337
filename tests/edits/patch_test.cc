#include "edits/patch.h"

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "edits/colour_edits.h"
#include "scenery/scenery_format.h"
#include "support/demo_run.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

using Lines = std::vector<std::string>;

// The gates copy of polygon `p` with colour `to`, written out by position.
Bytes gates_copy(const Bytes& p, int to) {
  Bytes copy = p.substr(0, 23) + Bytes("\x0b\x05\x00XX", 5) + p.substr(23);
  copy[31] = to_byte(to);
  put_u16(copy, kLengthPos, get_u16(p, kLengthPos) + 5);
  return copy;
}

SceneryBuilder sample() {
  SceneryBuilder b;
  b.add(2, make_area(kPolygon, 3, 7));
  b.add(2, make_area(kPolygon, 5, 7));
  b.add(2, make_area(kPolygon, 3, 2, 30));
  b.add(5, make_line({{0, 0}, {30, 40}}, 3));
  b.add(8, make_record(8, 8, 58, 4, 16384, 16384));
  b.add(9, make_record(9, 9, 60, 1, 16000, 17000));
  return b;
}

TEST(Patch, PolygonsOfTheColourGetAGatesCopyAndRangeZero) {
  SceneryBuilder b = sample();
  const Bytes source = b.build();
  DemoRun r = run_edit(source, {"patch", "3", "9"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  auto& polys = b.sections[kPolygon];
  const Bytes copy1 = gates_copy(polys[0], 9), copy3 = gates_copy(polys[2], 9);
  EXPECT_EQ(45u, copy1.size());
  EXPECT_EQ(45, get_u16(copy1, kLengthPos));
  EXPECT_EQ(7, get_u16(copy1, kRangePos));  // the copy keeps the polygon's range
  EXPECT_EQ(Bytes("\x0b\x05\x00XX\x25\xe2\x02\x09\x00", 10), copy1.substr(23, 10));
  b.sections[kGates].push_back(copy1);
  b.sections[kGates].push_back(copy3);
  polys[0] = with_range(polys[0], 0);
  polys[2] = with_range(polys[2], 0);
  EXPECT_EQ(b.build(), r.output());
  EXPECT_EQ(get_u16(source, kTotalLengthPos) + 45 + 35, get_u16(r.output(), kTotalLengthPos));
  EXPECT_EQ(get_u16(source, section_offset_pos(9)) + 80,
            get_u16(r.output(), section_offset_pos(9)));
  EXPECT_TRUE(r.edit_lines().empty());
}

TEST(Patch, TwiceGivesTwoCopiesEachBySourceColour) {
  SceneryBuilder b = sample();
  DemoRun r = run_edit(b.build(), {"patch", "3", "9", "patch", "3.4", "10.5"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  // The second copies are made from the polygons as the first "patch"
  // left them: range 0.
  auto& polys = b.sections[kPolygon];
  for (int to : {9, 10}) {
    b.sections[kGates].push_back(gates_copy(polys[0], to));
    b.sections[kGates].push_back(gates_copy(polys[2], to));
    polys[0] = with_range(polys[0], 0);
    polys[2] = with_range(polys[2], 0);
  }
  EXPECT_EQ(b.build(), r.output());
}

TEST(Patch, AfterPolyTheCopyCarriesTheMarkTwice) {
  SceneryBuilder b = sample();
  DemoRun r = run_edit(b.build(),
                       {"find", "number", "2", "color", "1", "2", "4", "poly", "patch", "5", "12"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  Bytes& p = b.sections[kPolygon][1];
  Bytes recoloured = p.substr(0, 23) + polygon_program_bytes(1, 2, 4) + p.substr(28);
  put_u16(recoloured, kLengthPos, 75);
  const Bytes copy = gates_copy(recoloured, 12);
  EXPECT_EQ(Bytes("\x0b\x05\x00XX\x0b\x05\x00\x0cX", 10), copy.substr(23, 10));
  b.sections[kGates].push_back(copy);
  p = with_range(recoloured, 0);
  EXPECT_EQ(b.build(), r.output());
}

TEST(Patch, NothingHappensWithoutAMatchOrWithABadColour) {
  struct Case {
    std::string from, to;
    Lines lines;
  } cases[] = {
      {"4", "9", {}},
      {"19", "9", {}},  // directory colours are 0..15
      {"300", "2", {"Error: value over 255 or under 0 [ 300 ]"}},
      {"3", "-1", {"Error: value over 255 or under 0 [-1 ]"}},
      {"-3", "256", {"Error: value over 255 or under 0 [-3 ]"}},
  };
  const Bytes source = sample().build();
  for (const Case& c : cases) {
    DemoRun r = run_edit(source, {"patch", c.from, c.to});
    EXPECT_EQ(ExitStatus::kNormal, r.status) << c.from << " " << c.to;
    EXPECT_EQ(source, r.output()) << c.from << " " << c.to;
    EXPECT_EQ(c.lines, r.edit_lines()) << c.from << " " << c.to;
  }
}

TEST(Patch, AShortPolygonIsSkipped) {
  SceneryBuilder b = sample();
  b.sections[kPolygon][0] = make_area(kPolygon, 3, 7, 27);
  DemoRun r = run_edit(b.build(), {"patch", "3", "9"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  b.sections[kGates].push_back(gates_copy(b.sections[kPolygon][2], 9));
  b.sections[kPolygon][2] = with_range(b.sections[kPolygon][2], 0);
  EXPECT_EQ(b.build(), r.output());
  EXPECT_EQ(Lines{" Skipped: polygon element  1  is too short for a gates copy"}, r.edit_lines());
}

TEST(SetRange, WritesTheRangeOfOneElement) {
  struct Case {
    std::vector<std::string> args;
    int type, index, range;  // index -1: nothing changes
  } cases[] = {
      {{"2", "2", "300"}, kPolygon, 1, 300}, {{"2", "1", "-1"}, kPolygon, 0, -1},
      {{"9", "1", "2.5"}, 9, 0, 2},          {{"5.4", "1", "3.5"}, kLine, 0, 4},
      {{"2", "0", "1"}, kPolygon, -1, 0},    {{"2", "4", "1"}, kPolygon, -1, 0},
      {{"4", "1", "1"}, 4, -1, 0},
  };
  for (const Case& c : cases) {
    SceneryBuilder b = sample();
    DemoRun r = run_edit(b.build(), {"setrange", c.args[0], c.args[1], c.args[2]});
    ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
    if (c.index >= 0) {
      Bytes& e = b.sections[static_cast<size_t>(c.type)][static_cast<size_t>(c.index)];
      e = with_range(e, c.range);
    }
    EXPECT_EQ(b.build(), r.output()) << c.args[0] << " " << c.args[1] << " " << c.args[2];
    EXPECT_TRUE(r.edit_lines().empty());
  }
  // "setrange 2 2 300" writes 44, 1.
  DemoRun r = run_edit(sample().build(), {"setrange", "2", "2", "300"});
  const Bytes& out = r.output();
  const long second = get_u16(out, section_offset_pos(kPolygon)) + 1 + 40;
  EXPECT_EQ(Bytes("\x2c\x01", 2), bytes_at(out, second + kRangePos - 1, 2));
}

TEST(SetRange, PolySelectsByTheLoadedRange) {
  SceneryBuilder b = sample();
  DemoRun r = run_edit(
      b.build(), {"setrange", "2", "1", "0", "find", "range", "6", "color", "0", "0", "0", "poly"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  auto program = polygon_program_bytes(3, 6, 2);  // day 3 and its dusk and night colours
  for (size_t i : {0u, 1u}) {
    Bytes& p = b.sections[kPolygon][i];
    const int colour = i == 0 ? 3 : 5;
    Bytes changed =
        p.substr(0, 23) + (i == 0 ? program : polygon_program_bytes(colour, 10, 0)) + p.substr(28);
    put_u16(changed, kLengthPos, 75);
    if (i == 0) put_u16(changed, kRangePos, 0);
    p = changed;
  }
  EXPECT_EQ(b.build(), r.output());
}

TEST(SetRange, FaultsEndTheRunWithoutOutput) {
  struct Case {
    std::vector<std::string> args;
    std::string fault;
  } cases[] = {
      {{"10", "1", "1"}, "Subscript out of range"},
      {{"0", "1", "1"}, "Subscript out of range"},
      {{"2", "1", "40000"}, "Overflow"},
  };
  for (const Case& c : cases) {
    DemoRun r = run_edit(sample().build(), {"setrange", c.args[0], c.args[1], c.args[2]});
    EXPECT_EQ(ExitStatus::kFault, r.status);
    EXPECT_NE(std::string::npos, r.console.text.find("\n" + c.fault + " in item"))
        << r.console.text;
    EXPECT_FALSE(r.saved());
  }
}

}  // namespace
}  // namespace vek
