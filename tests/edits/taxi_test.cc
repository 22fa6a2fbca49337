// "taxi" called on a store loaded from bytes written out here: the dotted
// lines, their dot counts, the refusals and skips, and the outcome.
#include "edits/taxi.h"

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "edits/colour_edits.h"
#include "scenery/scenery_format.h"
#include "support/scenery_builder.h"
#include "support/store_fixture.h"

namespace vek {
namespace {

using Lines = std::vector<std::string>;
using Points = std::vector<std::array<int, 2>>;

// The dotted-line instruction from `a` to `b` with `count` dots.
Bytes dotted(std::array<int, 2> a, std::array<int, 2> b, int count) {
  // The instruction is 14 bytes: the code byte, 6 bytes for each end (first coordinate, two zero
  // bytes, second coordinate) and the count byte. The length checks further down rest on this
  // size, and the count must fit a byte, so 255 is the highest a case can expect.
  return Bytes(1, '\x2a') + u16_bytes(a[0]) + Bytes(2, '\0') + u16_bytes(a[1]) + u16_bytes(b[0]) +
         Bytes(2, '\0') + u16_bytes(b[1]) + to_byte(count);
}

// What "taxi" makes of `line` with the colours 4, 12, 0.
Bytes taxiway(const Bytes& line, const Bytes& instructions) {
  // Only the first 23 bytes of the old line survive. Its colour, its point list and whatever
  // trails the list give way to the program and the instructions, so the result's length doesn't
  // depend on how long `line` was.
  Bytes out = line.substr(0, 23) + line_program_bytes(4, 12, 0) + instructions;
  // The copied head still holds the old line's length, so it is written again once the new size is
  // known.
  put_u16(out, kLengthPos, static_cast<long>(out.size()));
  return out;
}

// Puts records of other types on both sides of the lines, so a comparison of whole images also
// shows that the neighbours keep their bytes and that the offsets follow a line's change in size.
SceneryBuilder with_lines(const std::vector<Bytes>& lines) {
  SceneryBuilder b;
  b.add(2, make_record(kPolygon, 2, 40, 0, 16384, 16384, 3));
  for (const Bytes& line : lines) b.add(kLine, line);
  b.add(9, make_record(9, 9, 60, 1, 16000, 17000));
  return b;
}

// The settings of "find number `number`", "color 4 12 0" and "dots `dots`".
EditSettings taxi_settings(int dots = 8, int number = 1) {
  // The defaults select the first line, as element numbers count from 1 while the builder's
  // section vectors count from 0.
  EditSettings s;
  s.find_option = "number";
  s.find_value = number;
  s.day = 4, s.dusk = 12, s.nite = 0;
  s.dots = dots;
  return s;
}

const std::string kExecuted =
    " Executed: taxiway as element type 5   # 1  day: 4  dusk: 12  nite: 0 ";

// The segment is 50 units long, and its count is 50 / dots + 1, rounded with halves to even and
// never under 2: 8 gives 7.25, so 7; 20 gives 3.5, so 4; 128 gives 1.39, raised to 2. Spacings 1
// and 128 are kept, while -5, 0, 129 and 200 are replaced by 8 and count as 8 does.
TEST(Taxi, TheWorkedSegmentWithEachSpacing) {
  struct Case {
    int dots, count, dots_after;
  } cases[] = {{8, 7, 8}, {20, 4, 20}, {100, 2, 100}, {128, 2, 128}, {1, 51, 1},
               {0, 7, 8}, {200, 7, 8}, {129, 7, 8},   {-5, 7, 8}};
  const Bytes line = make_line({{0, 0}, {30, 40}}, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE("dots " + std::to_string(c.dots));
    SceneryBuilder b = with_lines({line});
    StoreFixture fx(b.build());
    EditSettings s = taxi_settings(c.dots);
    const EditOutcome r = make_taxiways(fx.store, s, fx.lines());
    EXPECT_EQ(std::vector<int>{1}, r.elements.changed);
    // The caller's settings stay as they were; a replaced spacing comes back in the outcome's own
    // settings, with "dots" named as changed.
    EXPECT_EQ(c.dots, s.dots);
    EXPECT_EQ(c.dots_after, r.settings.dots);
    EXPECT_EQ(c.dots == c.dots_after ? std::vector<std::string_view>{}
                                     : std::vector<std::string_view>{"dots"},
              r.changed);
    // The builder still holds the source elements, so replacing this one and building again gives
    // the whole expected image, with lengths and offsets worked out anew.
    b.sections[kLine][0] = taxiway(line, dotted({0, 0}, {30, 40}, c.count));
    // 23 bytes of head, 31 of colour program and 14 for the one segment.
    EXPECT_EQ(68u, b.sections[kLine][0].size());
    EXPECT_EQ(b.build(), fx.store.image());
    EXPECT_EQ(Lines{kExecuted}, fx.report_lines());
  }
}

TEST(Taxi, SegmentsJoinAndCountsFollowTheRule) {
  // A repeated point gives 2 dots; 500 / 8 + 1 = 63.5 goes to 64 and
  // 30 / 20 + 1 = 2.5 to 2; 254 units with spacing 1 give 255; points far
  // apart are capped at 255, not lost to overflow.
  const Points points = {{-10, 5},        {-10, 5},        {290, -395},    {290, -141},
                         {-32768, 32767}, {32767, -32768}, {32749, -32744}};
  // The lengths are 0, 500, 254, about 46645, about 92681 and 30. The fifth segment spans 65535 on
  // both axes, so its differences don't fit a signed 16-bit number and the sum of their squares
  // doesn't fit 32 bits.
  const Bytes line = make_line(points, 4);
  struct Case {
    int dots;
    std::vector<int> counts;
  } cases[] = {{8, {2, 64, 33, 255, 255, 5}},
               {20, {2, 26, 14, 255, 255, 2}},
               {1, {2, 255, 255, 255, 255, 31}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("dots " + std::to_string(c.dots));
    SceneryBuilder b = with_lines({line});
    StoreFixture fx(b.build());
    EditSettings s = taxi_settings(c.dots);
    make_taxiways(fx.store, s, fx.lines());
    Bytes instructions;
    // Seven points make six segments; each inner point is written twice, as the end of one segment
    // and the start of the next.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      instructions += dotted(points[i], points[i + 1], c.counts[i]);
    }
    b.sections[kLine][0] = taxiway(line, instructions);
    EXPECT_EQ(54u + 14 * 6, b.sections[kLine][0].size());
    EXPECT_EQ(b.build(), fx.store.image());
  }
}

TEST(Taxi, ALongerLineShrinksTheScenery) {
  // The filler lies behind the end of the point list. It must add no segment and must not be
  // carried over.
  Bytes line = make_line({{0, 0}, {30, 40}}, 4) + Bytes(40, '\x07');
  put_u16(line, kLengthPos, static_cast<long>(line.size()));
  SceneryBuilder b = with_lines({make_line({{1, 1}, {2, 2}}), line});
  const Bytes source = b.build();
  StoreFixture fx(source);
  EditSettings s = taxi_settings(8, 2);
  make_taxiways(fx.store, s, fx.lines());
  // The line goes from 76 bytes (36 and the filler) to 68, so the scenery loses 8.
  b.sections[kLine][1] = taxiway(line, dotted({0, 0}, {30, 40}, 7));
  const Bytes out = fx.store.image();
  EXPECT_EQ(b.build(), out);
  EXPECT_EQ(get_u16(source, kTotalLengthPos) - 8, get_u16(out, kTotalLengthPos));
  // An offset behind the lines must fall by the same 8 bytes, or it would point past the start of
  // its section.
  EXPECT_EQ(get_u16(source, section_offset_pos(6)) - 8, get_u16(out, section_offset_pos(6)));
  EXPECT_EQ(Lines{" Executed: taxiway as element type 5   # 2  day: 4  dusk: 12  nite: 0 "},
            fx.report_lines());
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
         // Recolouring, unlike "taxi", keeps the point list: the program takes the place of the
         // two bytes at 23 and 24, and everything from 25 on follows it.
         Bytes l = line.substr(0, 23) + line_program_bytes(4, 12, 0) + line.substr(25);
         put_u16(l, kLengthPos, static_cast<long>(l.size()));
         return l;
       }(),
       {"changing line # 1  to day: 4  dusk: 12  nite: 0 ", refusal}},
      {{"taxi", "line"}, taxiway(line, dotted({0, 0}, {30, 40}, 7)), {kExecuted, refusal}},
      {{"taxi", "taxi"}, taxiway(line, dotted({0, 0}, {30, 40}, 7)), {kExecuted, refusal}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands[0] + " " + c.commands[1]);
    SceneryBuilder b = with_lines({line});
    StoreFixture fx(b.build());
    EditSettings s = taxi_settings();
    // Overwritten by each command, so after the loop it holds the outcome of the second one, the
    // one that must be refused.
    ElementOutcome second;
    for (const std::string& command : c.commands) {
      second = (command == "line" ? recolour_lines(fx.store, s, fx.lines())
                                  : make_taxiways(fx.store, s, fx.lines()))
                   .elements;
    }
    EXPECT_EQ(std::vector<int>{1}, second.altered);
    // This is the result of the first command alone, so a match shows that the refused command
    // wrote nothing.
    b.sections[kLine][0] = c.result;
    EXPECT_EQ(b.build(), fx.store.image());
    EXPECT_EQ(c.lines, fx.report_lines());
    // The report gets the lines of both commands, but the console shows just the refusal.
    EXPECT_EQ(Lines{refusal}, fx.console_lines());
  }
}

TEST(Taxi, ColourOutsideAByteLeavesTheLineAndTheSpacingAlone) {
  const Bytes source = with_lines({make_line({{0, 0}, {30, 40}}, 4)}).build();
  StoreFixture fx(source);
  // A spacing of 0 would be replaced by 8 in a run that goes ahead; that it is still 0 afterwards
  // shows that the bad colour stops the command before the spacing is corrected.
  EditSettings s = taxi_settings(0);
  s.dusk = 256;
  const EditOutcome r = make_taxiways(fx.store, s, fx.lines());
  const ElementOutcome& o = r.elements;
  ASSERT_EQ(1u, o.bad_values.size());
  EXPECT_EQ("dusk", o.bad_values[0].setting);
  EXPECT_EQ(0, r.settings.dots);
  EXPECT_TRUE(r.changed.empty());
  EXPECT_EQ(source, fx.store.image());
  EXPECT_EQ(Lines{"Error: value over 255 or under 0 [ 256 ]"}, fx.report_lines());
}

TEST(Taxi, ColorSelectsEveryLineOfTheColourAndSkipsShortOnes) {
  // 34 bytes: the second point is cut short. 35 bytes: two whole points.
  Bytes too_short = make_line({{0, 0}, {30, 40}}, 6).substr(0, 34);
  // The stored length is set to match the cut, so the line is short by its own account and not a
  // damaged record.
  put_u16(too_short, kLengthPos, 34);
  Bytes shortest = make_line({{0, 0}, {30, 40}}, 6).substr(0, 35);
  put_u16(shortest, kLengthPos, 35);
  // The list ends at an "A" that has no whole point after it.
  Bytes dangling = make_line({{1, 2}, {3, 4}}, 6);
  // Overwrites the last byte, the one that closed the list, so the length stays right and the two
  // points before it still make a segment.
  dangling.back() = 'A';
  const Bytes other = make_line({{5, 5}, {9, 9}}, 2);
  SceneryBuilder b = with_lines({too_short, shortest, other, dangling});
  StoreFixture fx(b.build());
  EditSettings s = taxi_settings();
  s.find_option = "color";
  s.find_value = 6;
  const ElementOutcome o = make_taxiways(fx.store, s, fx.lines()).elements;
  // A line that is too short still counts as selected; it is missing from the changed ones, and
  // the lines after it are handled all the same.
  EXPECT_EQ((std::vector<int>{1, 2, 4}), o.selected);
  EXPECT_EQ((std::vector<int>{1}), o.too_short);
  EXPECT_EQ((std::vector<int>{2, 4}), o.changed);
  b.sections[kLine][1] = taxiway(shortest, dotted({0, 0}, {30, 40}, 7));
  // The points are about 2.8 units apart, so 2.8 / 8 + 1 = 1.35 is raised to 2 dots. The short
  // line and the one of colour 2 are left in the builder as they were, so the image must still
  // hold them unaltered.
  b.sections[kLine][3] = taxiway(dangling, dotted({1, 2}, {3, 4}, 2));
  EXPECT_EQ(b.build(), fx.store.image());
  EXPECT_EQ((Lines{" Skipped: line element  1  is too short for a taxiway",
                   " Executed: taxiway as element type 5   # 2  day: 4  dusk: 12  nite: 0 ",
                   " Executed: taxiway as element type 5   # 4  day: 4  dusk: 12  nite: 0 "}),
            fx.report_lines());
}

}  // namespace
}  // namespace vek
