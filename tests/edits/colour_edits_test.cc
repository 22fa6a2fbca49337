#include "edits/colour_edits.h"

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "run/settings.h"
#include "scenery/scenery_format.h"
#include "support/demo_run.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

using Lines = std::vector<std::string>;

// `r` with `program` in place of the `dropped` bytes from byte 24.
Bytes spliced(const Bytes& r, const Bytes& program, size_t dropped) {
  Bytes out = r.substr(0, 23) + program + r.substr(23 + dropped);
  put_u16(out, kLengthPos, static_cast<long>(out.size()));
  return out;
}

const Bytes kLineProgram_4_12_0 =
    bytes_of({11, 5,  0,  88, 88,  35, 12, 0, 140, 2,  4,  0, 18, 0,  11, 17,
        0,  35, 12, 0,  140, 2,  2,  0, 18,  12, 11, 5, 0,  18, 4});
const Bytes kPolygonProgram_3_5_6 =
    bytes_of({11, 5,  0, 88,  88, 35, 15, 0,  140, 2, 4, 0, 37, 226, 2, 6,  0,   11, 23, 0,
        35, 15, 0, 140, 2,  2,  0,  37, 226, 2, 5, 0, 11, 8,   0, 37, 226, 2,  3,  3});

// One element in most sections, so that every later section offset moves.
SceneryBuilder sample() {
  SceneryBuilder b;
  b.add(1, make_record(1, 1, 30, 2, 16384, 16384));
  b.add(2, make_area(kPolygon, 7, 5));
  b.add(2, make_area(kPolygon, 2, 0));
  b.add(2, make_area(kPolygon, 7, 9, 33));
  b.add(3, make_area(kRiver, 1, 0));
  b.add(3, make_area(kRiver, 4, 5));
  b.add(3, make_area(kRiver, 9, 3));
  b.add(5, make_line({{0, 0}, {30, 40}}, 4));
  b.add(5, make_line({{1, 2}, {3, 4}, {5, 6}}, 6));
  b.add(9, make_record(9, 9, 60, 1, 16000, 17000));
  return b;
}

TEST(ColourEdits, LineGetsTheLineColourProgram) {
  SceneryBuilder b = sample();
  const Bytes source = b.build();
  DemoRun r = run_edit(source, {"find", "number", "2", "color", "4", "12", "0", "line"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;

  Bytes& line = b.sections[kLine][1];
  const Bytes old = line;
  line = spliced(old, kLineProgram_4_12_0, 2);
  ASSERT_EQ(old.size() + 29, line.size());
  EXPECT_EQ(b.build(), r.output());
  EXPECT_EQ(Lines{"changing line # 2  to day: 4  dusk: 12  nite: 0 "}, r.edit_lines());

  // The total length and the offsets of the sections after the line move.
  const Bytes& out = r.output();
  EXPECT_EQ(get_u16(source, kTotalLengthPos) + 29, get_u16(out, kTotalLengthPos));
  for (int type = 1; type <= kTypeCount; ++type) {
    const int shift = type > kLine ? 29 : 0;
    EXPECT_EQ(get_u16(source, section_offset_pos(type)) + shift,
              get_u16(out, section_offset_pos(type)))
        << "type " << type;
  }
}

TEST(ColourEdits, PolygonsOfAColourGetThePolygonColourProgram) {
  SceneryBuilder b = sample();
  DemoRun r = run_edit(b.build(), {"find", "color", "7", "color", "3", "5", "6", "poly"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  for (size_t i : {0u, 2u})
    b.sections[kPolygon][i] = spliced(b.sections[kPolygon][i], kPolygonProgram_3_5_6, 5);
  EXPECT_EQ(75u, b.sections[kPolygon][0].size());
  EXPECT_EQ(68u, b.sections[kPolygon][2].size());
  EXPECT_EQ(b.build(), r.output());
  EXPECT_TRUE(r.edit_lines().empty());
}

TEST(ColourEdits, ASecondPolyIsRefusedForEveryAlteredElement) {
  SceneryBuilder b = sample();
  DemoRun r = run_edit(b.build(), {"find", "color", "7", "color", "3", "5", "6", "poly", "color",
                                   "1", "1", "1", "poly"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  for (size_t i : {0u, 2u})
    b.sections[kPolygon][i] = spliced(b.sections[kPolygon][i], kPolygonProgram_3_5_6, 5);
  EXPECT_EQ(b.build(), r.output());
  const std::string refusal = "  VEK will not alter already altered elements";
  EXPECT_EQ(Lines(2, refusal), r.edit_lines());
  EXPECT_NE(std::string::npos, r.console.text.find("\n" + refusal + "\n" + refusal + "\n"));
}

TEST(ColourEdits, RangeTakesEachRiversOwnColoursAndLeavesTheLast) {
  SceneryBuilder b = sample();
  // "map" changes the dusk and night colour that go with day colour 4.
  DemoRun r = run_edit(b.build(), {"map", "4", "7", "3", "find", "range", "0", "river", "find",
                                   "number", "1", "line"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  auto& rivers = b.sections[kRiver];
  rivers[1] = spliced(rivers[1], polygon_program_bytes(4, 7, 3), 5);
  rivers[2] = spliced(rivers[2], polygon_program_bytes(9, 13, 8), 5);
  Bytes& line = b.sections[kLine][0];
  line = spliced(line, line_program_bytes(9, 13, 8), 2);
  EXPECT_EQ(b.build(), r.output());
  EXPECT_EQ(Lines{"changing line # 1  to day: 9  dusk: 13  nite: 8 "}, r.edit_lines());
}

TEST(ColourEdits, BadOptionWordsStopTheRun) {
  struct Case {
    std::string option, command, message;
  } cases[] = {
      {"range", "line", "SIZE/RANGE: invalid option for LINE criterion"},
      {"Number", "line", "No valid option found for line criterion"},
      {"Number", "poly", "No valid option found for find criterion"},
      {"colour", "river", "No valid option found for find criterion"},
      {"\" number \"", "poly", "No valid option found for find criterion"},
      {"range", "taxi", "SIZE/RANGE: invalid option for TAXI criterion"},
      {"\" number \"", "taxi", "No valid option found for taxi criterion"},
      {"size", "taxi", "No valid option found for taxi criterion"},
  };
  for (const Case& c : cases) {
    DemoRun r = run_edit(sample().build(), {"find", c.option, "1", c.command, "line"});
    EXPECT_EQ(ExitStatus::kFault, r.status) << c.option << " " << c.command;
    EXPECT_NE(std::string::npos, r.console.text.find("\n" + c.message + "\nSTOP"))
        << c.option << " " << c.command << "\n"
        << r.console.text;
    EXPECT_FALSE(r.saved());
    EXPECT_TRUE(r.edit_lines().empty()) << c.option << " " << c.command;
  }
}

TEST(ColourEdits, LineStripsTheOptionForLaterCommands) {
  SceneryBuilder b = sample();
  DemoRun r =
      run_edit(b.build(), {"find", "\" number \"", "1", "color", "3", "5", "6", "line", "poly"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  b.sections[kLine][0] = spliced(b.sections[kLine][0], line_program_bytes(3, 5, 6), 2);
  b.sections[kPolygon][0] = spliced(b.sections[kPolygon][0], kPolygonProgram_3_5_6, 5);
  EXPECT_EQ(b.build(), r.output());
}

TEST(ColourEdits, SelectionsThatFindNothingChangeNothing) {
  const Bytes source = sample().build();
  const std::vector<std::vector<std::string>> runs = {
      {"find", "number", "0", "line"}, {"find", "number", "3", "line"},
      {"find", "number", "4", "poly"}, {"find", "color", "15", "river"},
      {"find", "range", "9", "poly"},
  };
  for (const auto& items : runs) {
    DemoRun r = run_edit(source, items);
    EXPECT_EQ(ExitStatus::kNormal, r.status) << items[1] << " " << items[2];
    EXPECT_EQ(source, r.output()) << items[1] << " " << items[2];
    EXPECT_TRUE(r.edit_lines().empty()) << items[1] << " " << items[2];
  }
}

TEST(ColourEdits, ColoursOutsideAByteLeaveTheElementAlone) {
  struct Case {
    std::string day, dusk, nite;
    Lines lines;
  } cases[] = {
      {"4", "12", "256", {"Error: value over 255 or under 0 [ 256 ]"}},
      {"-1", "300", "300", {"Error: value over 255 or under 0 [-1 ]"}},
      {"0", "255", "-7", {"Error: value over 255 or under 0 [-7 ]"}},
  };
  const Bytes source = sample().build();
  for (const Case& c : cases) {
    DemoRun r = run_edit(source, {"find", "number", "1", "color", c.day, c.dusk, c.nite, "line"});
    EXPECT_EQ(source, r.output()) << c.nite;
    EXPECT_EQ(c.lines, r.edit_lines()) << c.nite;
  }
  // With "color", one error line per selected element.
  DemoRun r = run_edit(source, {"find", "color", "7", "color", "1", "1", "999", "poly"});
  EXPECT_EQ(source, r.output());
  EXPECT_EQ(Lines(2, "Error: value over 255 or under 0 [ 999 ]"), r.edit_lines());
}

TEST(ColourEdits, ElementsTooShortAreSkippedAndTheCommandGoesOn) {
  // A 24-byte line: its loaded colour is the kind byte (5) of the next line.
  Bytes short_line = make_record(kLine, 5, 24, 0, 16384, 16384);
  Bytes shortest_line_ok = make_record(kLine, 5, 25, 0, 16384, 16384, 5);
  SceneryBuilder b;
  b.add(2, make_area(kPolygon, 3, 0, 27));
  b.add(2, make_area(kPolygon, 3, 0, 28));
  b.add(5, short_line);
  b.add(5, shortest_line_ok);
  DemoRun r = run_edit(b.build(), {"find", "color", "3", "color", "1", "2", "3", "poly", "find",
                                   "color", "5", "line"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  b.sections[kPolygon][1] = spliced(b.sections[kPolygon][1], polygon_program_bytes(1, 2, 3), 5);
  b.sections[kLine][1] = spliced(shortest_line_ok, line_program_bytes(1, 2, 3), 2);
  EXPECT_EQ(63u, b.sections[kPolygon][1].size());
  EXPECT_EQ(54u, b.sections[kLine][1].size());
  EXPECT_EQ(b.build(), r.output());
  EXPECT_EQ((Lines{" Skipped: polygon element  1  is too short for a colour program",
                   " Skipped: line element  1  is too short for a colour program",
                   "changing line # 2  to day: 1  dusk: 2  nite: 3 "}),
            r.edit_lines());
}

}  // namespace
}  // namespace vek
