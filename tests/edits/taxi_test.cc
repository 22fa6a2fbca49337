#include "edits/taxi.h"

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "edits/colour_edits.h"
#include "scenery/scenery_format.h"
#include "support/demo_run.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

using Lines = std::vector<std::string>;
using Points = std::vector<std::array<int, 2>>;

// The dotted-line instruction from `a` to `b` with `count` dots.
Bytes dotted(std::array<int, 2> a, std::array<int, 2> b, int count) {
  return Bytes(1, '\x2a') + u16_bytes(a[0]) + Bytes(2, '\0') + u16_bytes(a[1]) + u16_bytes(b[0]) +
         Bytes(2, '\0') + u16_bytes(b[1]) + to_byte(count);
}

// What "taxi" makes of `line` with the colours 4, 12, 0.
Bytes taxiway(const Bytes& line, const Bytes& instructions) {
  Bytes out = line.substr(0, 23) + line_program_bytes(4, 12, 0) + instructions;
  put_u16(out, kLengthPos, static_cast<long>(out.size()));
  return out;
}

SceneryBuilder with_lines(const std::vector<Bytes>& lines) {
  SceneryBuilder b;
  b.add(2, make_record(kPolygon, 2, 40, 0, 16384, 16384, 3));
  for (const Bytes& line : lines) b.add(kLine, line);
  b.add(9, make_record(9, 9, 60, 1, 16000, 17000));
  return b;
}

const std::vector<std::string> kTaxiFirst = {"find", "number", "1", "color", "4", "12", "0"};

std::vector<std::string> items(std::vector<std::string> tail) {
  std::vector<std::string> all = kTaxiFirst;
  all.insert(all.end(), tail.begin(), tail.end());
  return all;
}

const std::string kExecuted =
    " Executed: taxiway as element type 5   # 1  day: 4  dusk: 12  nite: 0 ";

TEST(Taxi, TheWorkedSegmentWithEachSpacing) {
  struct Case {
    std::string dots;
    int count;
  } cases[] = {{"8", 7}, {"20", 4},  {"100", 2}, {"128", 2}, {"1", 51},
               {"0", 7}, {"200", 7}, {"129", 7}, {"-5", 7}};
  const Bytes line = make_line({{0, 0}, {30, 40}}, 4);
  for (const Case& c : cases) {
    SceneryBuilder b = with_lines({line});
    DemoRun r = run_edit(b.build(), items({"dots", c.dots, "taxi"}));
    ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
    b.sections[kLine][0] = taxiway(line, dotted({0, 0}, {30, 40}, c.count));
    EXPECT_EQ(68u, b.sections[kLine][0].size());
    EXPECT_EQ(b.build(), r.output()) << "dots " << c.dots;
    EXPECT_EQ(Lines{kExecuted}, r.edit_lines()) << "dots " << c.dots;
  }
}

TEST(Taxi, SegmentsJoinAndCountsFollowTheRule) {
  // A repeated point gives 2 dots; 500 / 8 + 1 = 63.5 goes to 64 and
  // 30 / 20 + 1 = 2.5 to 2; 254 units with spacing 1 give 255; points far
  // apart are capped at 255, not lost to overflow.
  const Points points = {{-10, 5},        {-10, 5},        {290, -395},    {290, -141},
                         {-32768, 32767}, {32767, -32768}, {32749, -32744}};
  const Bytes line = make_line(points, 4);
  struct Case {
    std::string dots;
    std::vector<int> counts;
  } cases[] = {{"8", {2, 64, 33, 255, 255, 5}},
               {"20", {2, 26, 14, 255, 255, 2}},
               {"1", {2, 255, 255, 255, 255, 31}}};
  for (const Case& c : cases) {
    SceneryBuilder b = with_lines({line});
    DemoRun r = run_edit(b.build(), items({"dots", c.dots, "taxi"}));
    ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
    Bytes instructions;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      instructions += dotted(points[i], points[i + 1], c.counts[i]);
    }
    b.sections[kLine][0] = taxiway(line, instructions);
    EXPECT_EQ(54u + 14 * 6, b.sections[kLine][0].size());
    EXPECT_EQ(b.build(), r.output()) << "dots " << c.dots;
  }
}

TEST(Taxi, ALongerLineShrinksTheScenery) {
  Bytes line = make_line({{0, 0}, {30, 40}}, 4) + Bytes(40, '\x07');
  put_u16(line, kLengthPos, static_cast<long>(line.size()));
  SceneryBuilder b = with_lines({make_line({{1, 1}, {2, 2}}), line});
  const Bytes source = b.build();
  DemoRun r = run_edit(source, {"find", "number", "2", "color", "4", "12", "0", "taxi"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  b.sections[kLine][1] = taxiway(line, dotted({0, 0}, {30, 40}, 7));
  EXPECT_EQ(b.build(), r.output());
  EXPECT_EQ(get_u16(source, kTotalLengthPos) - 8, get_u16(r.output(), kTotalLengthPos));
  EXPECT_EQ(get_u16(source, section_offset_pos(6)) - 8, get_u16(r.output(), section_offset_pos(6)));
  EXPECT_EQ(Lines{" Executed: taxiway as element type 5   # 2  day: 4  dusk: 12  nite: 0 "},
            r.edit_lines());
}

TEST(Taxi, AlteredLinesAreRefused) {
  const Bytes line = make_line({{0, 0}, {30, 40}}, 4);
  const std::string refusal = "  VEK will not alter already altered elements";
  struct Case {
    std::vector<std::string> commands;
    Bytes result;
    Lines lines;
  } cases[] = {
      {{"line", "taxi"},
       [&] {
         Bytes l = line.substr(0, 23) + line_program_bytes(4, 12, 0) + line.substr(25);
         put_u16(l, kLengthPos, static_cast<long>(l.size()));
         return l;
       }(),
       {"changing line # 1  to day: 4  dusk: 12  nite: 0 ", refusal}},
      {{"taxi", "line"}, taxiway(line, dotted({0, 0}, {30, 40}, 7)), {kExecuted, refusal}},
      {{"taxi", "taxi"}, taxiway(line, dotted({0, 0}, {30, 40}, 7)), {kExecuted, refusal}},
  };
  for (const Case& c : cases) {
    SceneryBuilder b = with_lines({line});
    DemoRun r = run_edit(b.build(), items(c.commands));
    ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
    b.sections[kLine][0] = c.result;
    EXPECT_EQ(b.build(), r.output()) << c.commands[0] << " " << c.commands[1];
    EXPECT_EQ(c.lines, r.edit_lines()) << c.commands[0] << " " << c.commands[1];
    EXPECT_NE(std::string::npos, r.console.text.find("\n" + refusal + "\n"));
  }
}

TEST(Taxi, ColourOutsideAByteLeavesTheLineAndTheSpacingAlone) {
  const Bytes source = with_lines({make_line({{0, 0}, {30, 40}}, 4)}).build();
  DemoRun r = run_edit(source, {"find", "number", "1", "color", "4", "256", "0", "taxi"});
  EXPECT_EQ(source, r.output());
  EXPECT_EQ(Lines{"Error: value over 255 or under 0 [ 256 ]"}, r.edit_lines());
}

TEST(Taxi, ColorSelectsEveryLineOfTheColourAndSkipsShortOnes) {
  // 34 bytes: the second point is cut short. 35 bytes: two whole points.
  Bytes too_short = make_line({{0, 0}, {30, 40}}, 6).substr(0, 34);
  put_u16(too_short, kLengthPos, 34);
  Bytes shortest = make_line({{0, 0}, {30, 40}}, 6).substr(0, 35);
  put_u16(shortest, kLengthPos, 35);
  // The list ends at an "A" that has no whole point after it.
  Bytes dangling = make_line({{1, 2}, {3, 4}}, 6);
  dangling.back() = 'A';
  const Bytes other = make_line({{5, 5}, {9, 9}}, 2);
  SceneryBuilder b = with_lines({too_short, shortest, other, dangling});
  DemoRun r = run_edit(b.build(), {"find", "color", "6", "color", "4", "12", "0", "taxi"});
  ASSERT_EQ(ExitStatus::kNormal, r.status) << r.console.text;
  b.sections[kLine][1] = taxiway(shortest, dotted({0, 0}, {30, 40}, 7));
  b.sections[kLine][3] = taxiway(dangling, dotted({1, 2}, {3, 4}, 2));
  EXPECT_EQ(b.build(), r.output());
  EXPECT_EQ((Lines{" Skipped: line element  1  is too short for a taxiway",
                   " Executed: taxiway as element type 5   # 2  day: 4  dusk: 12  nite: 0 ",
                   " Executed: taxiway as element type 5   # 4  day: 4  dusk: 12  nite: 0 "}),
            r.edit_lines());
}

}  // namespace
}  // namespace vek
