// "line", "river" and "poly" called on a store loaded from bytes written out
// here: the colour programs spliced in, the header kept in step, what the
// report and console get, and the outcome of each call.
#include "edits/colour_edits.h"

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "edits/taxi.h"
#include "scenery/scenery_format.h"
#include "support/bytes_of.h"
#include "support/scenery_builder.h"
#include "support/store_fixture.h"

namespace vek {
namespace {

using Lines = std::vector<std::string>;
using Numbers = std::vector<int>;

// `r` with `program` in place of the `dropped` bytes from byte 24.
Bytes spliced(const Bytes& r, const Bytes& program, size_t dropped) {
  // Indexes 0 to 22 stay, and the program starts at index 23. With 31 bytes in place of 2 a line
  // grows by 29; with 40 in place of 5 a polygon or river grows by 35.
  Bytes out = r.substr(0, 23) + program + r.substr(23 + dropped);
  // The element carries its own length, which must follow the new size or the bytes would differ
  // from those of the store.
  put_u16(out, kLengthPos, static_cast<long>(out.size()));
  return out;
}

// 31 bytes for day 4, dusk 12 and nite 0. They are written out rather than taken from
// line_program_bytes, so the comparison does not depend on that function.
const Bytes kLineProgram_4_12_0 =
    bytes_of({11, 5,  0,  88, 88,  35, 12, 0, 140, 2,  4,  0, 18, 0,  11, 17,
        0,  35, 12, 0,  140, 2,  2,  0, 18,  12, 11, 5, 0,  18, 4});
const Bytes kPolygonProgram_3_5_6 =
    bytes_of({11, 5,  0, 88,  88, 35, 15, 0,  140, 2, 4, 0, 37, 226, 2, 6,  0,   11, 23, 0,
        35, 15, 0, 140, 2,  2,  0,  37, 226, 2, 5, 0, 11, 8,   0, 37, 226, 2,  3,  3});

// One element in most sections, so that every later section offset moves.
SceneryBuilder sample() {
  // The tests rely on these values. Polygons 1, 2 and 3 have colours 7, 2, 7 and ranges 5, 0, 9;
  // the rivers have colours 1, 4, 9 and ranges 0, 5, 3; the two lines have colours 4 and 6.
  // Elements are numbered from 1 within their section.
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

// The dusk and night maps keep their defaults; a test that needs other entries sets them on the
// result.
EditSettings find(std::string option, int value, int day = 0, int dusk = 0, int nite = 0) {
  EditSettings s;
  s.find_option = std::move(option);
  s.find_value = value;
  s.day = day, s.dusk = dusk, s.nite = nite;
  return s;
}

TEST(ColourEdits, LineGetsTheLineColourProgram) {
  SceneryBuilder b = sample();
  const Bytes source = b.build();
  StoreFixture fx(source);
  EditSettings s = find("number", 2, 4, 12, 0);
  const ElementOutcome o = recolour_lines(fx.store, s, fx.lines()).elements;
  EXPECT_EQ(kLine, o.type);
  EXPECT_EQ(Selection::kNumber, o.selection.kind);
  EXPECT_EQ(2, o.selection.value);
  EXPECT_EQ(Numbers{2}, o.selected);
  EXPECT_EQ(Numbers{2}, o.changed);

  // The builder doubles as the model of the expected result: the same change is made to its
  // section, and build() lays out the header and offsets anew to compare with the whole image.
  Bytes& line = b.sections[kLine][1];
  const Bytes old = line;
  line = spliced(old, kLineProgram_4_12_0, 2);
  ASSERT_EQ(old.size() + 29, line.size());
  EXPECT_EQ(b.build(), fx.store.image());
  EXPECT_EQ(Lines{"changing line # 2  to day: 4  dusk: 12  nite: 0 "}, fx.report_lines());
  EXPECT_EQ(Lines{}, fx.console_lines());

  // The total length and the offsets of the sections after the line move.
  const Bytes out = fx.store.image();
  EXPECT_EQ(get_u16(source, kTotalLengthPos) + 29, get_u16(out, kTotalLengthPos));
  for (int type = 1; type <= kTypeCount; ++type) {
    // Only sections behind the lines move. The offset of the line section itself stays, because
    // the growth happens inside it.
    const int shift = type > kLine ? 29 : 0;
    EXPECT_EQ(get_u16(source, section_offset_pos(type)) + shift,
              get_u16(out, section_offset_pos(type)))
        << "type " << type;
  }
}

TEST(ColourEdits, PolygonsOfAColourGetThePolygonColourProgram) {
  SceneryBuilder b = sample();
  StoreFixture fx(b.build());
  EditSettings s = find("color", 7, 3, 5, 6);
  const ElementOutcome o = recolour_polygons(fx.store, s, kPolygon, fx.lines()).elements;
  EXPECT_EQ((Numbers{1, 3}), o.changed);
  // Elements 1 and 3 stand at indexes 0 and 2. Polygon 2 has colour 2 and must come out untouched.
  for (size_t i : {0u, 2u})
    b.sections[kPolygon][i] = spliced(b.sections[kPolygon][i], kPolygonProgram_3_5_6, 5);
  EXPECT_EQ(75u, b.sections[kPolygon][0].size());
  EXPECT_EQ(68u, b.sections[kPolygon][2].size());
  EXPECT_EQ(b.build(), fx.store.image());
  // Unlike "line", recolouring polygons writes no "changing" line to the report.
  EXPECT_EQ(Lines{}, fx.report_lines());
}

TEST(ColourEdits, ASecondPolyIsRefusedForEveryAlteredElement) {
  SceneryBuilder b = sample();
  StoreFixture fx(b.build());
  EditSettings s = find("color", 7, 3, 5, 6);
  recolour_polygons(fx.store, s, kPolygon, fx.lines());
  // Different colours this time, so a second program written by mistake would show in the image,
  // which must still hold 3, 5, 6.
  s.day = s.dusk = s.nite = 1;
  // The directory still holds the colour that was loaded.
  const ElementOutcome o = recolour_polygons(fx.store, s, kPolygon, fx.lines()).elements;
  // Refused elements still count as selected; they are listed under altered instead of changed.
  EXPECT_EQ((Numbers{1, 3}), o.selected);
  EXPECT_EQ((Numbers{1, 3}), o.altered);
  EXPECT_EQ(Numbers{}, o.changed);
  for (size_t i : {0u, 2u})
    b.sections[kPolygon][i] = spliced(b.sections[kPolygon][i], kPolygonProgram_3_5_6, 5);
  EXPECT_EQ(b.build(), fx.store.image());
  const std::string refusal = "  VEK will not alter already altered elements";
  // Each refused element gives its own line, in the report and on the console alike.
  EXPECT_EQ(Lines(2, refusal), fx.report_lines());
  EXPECT_EQ(Lines(2, refusal), fx.console_lines());
}

TEST(ColourEdits, RangeTakesEachRiversOwnColoursAndLeavesTheLast) {
  SceneryBuilder b = sample();
  StoreFixture fx(b.build());
  // The limit itself is excluded: river 1 with range 0 is passed over, while rivers 2 and 3 with
  // ranges 5 and 3 are taken.
  EditSettings s = find("range", 0);
  // Day colour 4 with the dusk and night colours 7 and 3.
  s.dusk_map[4] = 7;
  s.night_map[4] = 3;
  const EditOutcome r = recolour_polygons(fx.store, s, kRiver, fx.lines());
  const ElementOutcome& o = r.elements;
  EXPECT_EQ(Selection::kRangeAbove, o.selection.kind);
  EXPECT_EQ((Numbers{2, 3}), o.changed);
  // The settings it was given stay; the outcome has the last river's.
  EXPECT_EQ(0, s.day);
  // River 3 is the last one changed. Its own colour 9 became the day colour, and the default maps
  // turn 9 into dusk 13 and night 8.
  EXPECT_EQ(9, r.settings.day);
  EXPECT_EQ(13, r.settings.dusk);
  EXPECT_EQ(8, r.settings.nite);
  EXPECT_EQ((std::vector<std::string_view>{"day", "dusk", "nite"}), r.changed);
  s = r.settings;
  s.find_option = "number";
  s.find_value = 1;
  recolour_lines(fx.store, s, fx.lines());
  auto& rivers = b.sections[kRiver];
  rivers[1] = spliced(rivers[1], polygon_program_bytes(4, 7, 3), 5);
  rivers[2] = spliced(rivers[2], polygon_program_bytes(9, 13, 8), 5);
  Bytes& line = b.sections[kLine][0];
  line = spliced(line, line_program_bytes(9, 13, 8), 2);
  EXPECT_EQ(b.build(), fx.store.image());
  EXPECT_EQ(Lines{"changing line # 1  to day: 9  dusk: 13  nite: 8 "}, fx.report_lines());
}

TEST(ColourEdits, RangeAndColourSelectByTheLoadedValues) {
  SceneryBuilder b = sample();
  StoreFixture fx(b.build());
  // Polygon 1's range 5 is 0 now, and it is recoloured; both selections
  // still see what was loaded.
  fx.store.set_element_range(kPolygon, 1, 0);
  // Loaded ranges 5 and 9 are above 4. Going by the current range, polygon 1 would now have 0 and
  // drop out.
  EditSettings s = find("range", 4);
  const ElementOutcome by_range = recolour_polygons(fx.store, s, kPolygon, fx.lines()).elements;
  EXPECT_EQ((Numbers{1, 3}), by_range.changed);
  s = find("color", 7, 1, 1, 1);
  // The recolouring under "range" already marked both polygons, so the search by colour still
  // finds them but lists them as altered.
  EXPECT_EQ((Numbers{1, 3}), recolour_polygons(fx.store, s, kPolygon, fx.lines()).elements.altered);
}

TEST(ColourEdits, BadOptionWordsStop) {
  // The words are matched with their letter case, so "Number" is unknown. Blanks around the word
  // are refused for polygons and taxiways, while "line" strips them, which is why " number " has
  // no kLine case here.
  struct Case {
    std::string option;
    int type;  // kLine for "line", kPolygon or kRiver, 0 for "taxi"
    std::string message;
  } cases[] = {
      {"range", kLine, "SIZE/RANGE: invalid option for LINE criterion"},
      {"Number", kLine, "No valid option found for line criterion"},
      {"Number", kPolygon, "No valid option found for find criterion"},
      {"colour", kRiver, "No valid option found for find criterion"},
      {" number ", kPolygon, "No valid option found for find criterion"},
      {"range", 0, "SIZE/RANGE: invalid option for TAXI criterion"},
      {" number ", 0, "No valid option found for taxi criterion"},
      {"size", 0, "No valid option found for taxi criterion"},
  };
  const Bytes source = sample().build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + std::to_string(c.type));
    // A new store for each case, so that the image check below sees the effect of one command
    // alone.
    StoreFixture fx(source);
    EditSettings s = find(c.option, 1);
    const Fault fault = fault_of([&] {
      if (c.type == kLine) recolour_lines(fx.store, s, fx.lines());
      if (c.type == kPolygon || c.type == kRiver) {
        recolour_polygons(fx.store, s, c.type, fx.lines());
      }
      if (c.type == 0) make_taxiways(fx.store, s, fx.lines());
    });
    EXPECT_EQ(FaultKind::kStop, fault.kind);
    EXPECT_EQ(c.message, fault.message);
    // The option is judged before anything is edited or reported: a stop leaves the image and the
    // report as they were.
    EXPECT_EQ(source, fx.store.image());
    EXPECT_EQ(Lines{}, fx.report_lines());
  }
}

TEST(ColourEdits, LineStripsTheOptionForLaterCommands) {
  SceneryBuilder b = sample();
  StoreFixture fx(b.build());
  EditSettings s = find(" number ", 1, 3, 5, 6);
  const EditOutcome r = recolour_lines(fx.store, s, fx.lines());
  // The caller's settings are not modified; the stripped word is handed back in the outcome, with
  // "find" named as the setting that changed.
  EXPECT_EQ(" number ", s.find_option);
  EXPECT_EQ("number", r.settings.find_option);
  EXPECT_EQ((std::vector<std::string_view>{"find"}), r.changed);
  s = r.settings;
  // This works only because the outcome's settings were taken over: given " number " with its
  // blanks, the polygon command would stop.
  EXPECT_EQ(Numbers{1}, recolour_polygons(fx.store, s, kPolygon, fx.lines()).elements.changed);
  b.sections[kLine][0] = spliced(b.sections[kLine][0], line_program_bytes(3, 5, 6), 2);
  b.sections[kPolygon][0] = spliced(b.sections[kPolygon][0], kPolygonProgram_3_5_6, 5);
  EXPECT_EQ(b.build(), fx.store.image());
}

TEST(ColourEdits, SelectionsThatFindNothingChangeNothing) {
  const Bytes source = sample().build();
  // Each case lies just outside what the sample holds: numbers 0 and 3 around the two lines, 4
  // after the three polygons, a colour no river has. Range 9 equals the largest range of the
  // polygons and finds nothing, since the range must be greater.
  const struct {
    const char* option;
    int value, type;
  } cases[] = {
      {"number", 0, kLine},  {"number", 3, kLine},   {"number", 4, kPolygon},
      {"color", 15, kRiver}, {"range", 9, kPolygon},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.value));
    StoreFixture fx(source);
    EditSettings s = find(c.option, c.value);
    const ElementOutcome o = (c.type == kLine ? recolour_lines(fx.store, s, fx.lines())
                                              : recolour_polygons(fx.store, s, c.type, fx.lines()))
                                 .elements;
    EXPECT_EQ(c.type, o.type);
    EXPECT_EQ(c.value, o.selection.value);
    EXPECT_EQ(Numbers{}, o.selected);
    EXPECT_EQ(source, fx.store.image());
    EXPECT_EQ(Lines{}, fx.report_lines());
  }
}

TEST(ColourEdits, ColoursOutsideAByteLeaveTheElementAlone) {
  // The colours are tested in the order day, dusk, nite and the first bad one ends the test: -1,
  // 300, 300 reports only -1 for "day". 0 and 255 are still valid. In the message a minus sign
  // takes the place of the leading blank.
  const struct {
    int day, dusk, nite;
    int bad;
    std::string_view setting;
    const char* line;
  } cases[] = {
      {4, 12, 256, 256, "nite", "Error: value over 255 or under 0 [ 256 ]"},
      {-1, 300, 300, -1, "day", "Error: value over 255 or under 0 [-1 ]"},
      {0, 255, -7, -7, "nite", "Error: value over 255 or under 0 [-7 ]"},
  };
  const Bytes source = sample().build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    StoreFixture fx(source);
    EditSettings s = find("number", 1, c.day, c.dusk, c.nite);
    const ElementOutcome o = recolour_lines(fx.store, s, fx.lines()).elements;
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(1u, o.bad_values.size());
    EXPECT_EQ(1, o.bad_values[0].number);
    EXPECT_EQ(c.bad, o.bad_values[0].value);
    EXPECT_EQ(c.setting, o.bad_values[0].setting);
    EXPECT_EQ(source, fx.store.image());
    EXPECT_EQ(Lines{c.line}, fx.report_lines());
  }
  // With "color", one error line per selected element.
  StoreFixture fx(source);
  EditSettings s = find("color", 7, 1, 1, 999);
  EXPECT_EQ(2u, recolour_polygons(fx.store, s, kPolygon, fx.lines()).elements.bad_values.size());
  EXPECT_EQ(source, fx.store.image());
  EXPECT_EQ(Lines(2, "Error: value over 255 or under 0 [ 999 ]"), fx.report_lines());
  // Under "range" the dusk and night colours come from the maps.
  StoreFixture by_range(source);
  s = find("range", 4);
  // Polygons 1 and 3 both have colour 7, so both look up this entry. The bad value is then
  // reported under the name of the map, not as "dusk".
  s.dusk_map[7] = 300;
  const ElementOutcome o = recolour_polygons(by_range.store, s, kPolygon, by_range.lines()).elements;
  ASSERT_EQ(2u, o.bad_values.size());
  EXPECT_EQ("dusk map", o.bad_values[0].setting);
}

TEST(ColourEdits, ElementsTooShortAreSkippedAndTheCommandGoesOn) {
  // A 24-byte line: its loaded colour is the kind byte (5) of the next line.
  Bytes short_line = make_record(kLine, 5, 24, 0, 16384, 16384);
  // 25 bytes is the least a line can have: the 23 that stay plus the 2 that the program replaces.
  // For polygons the same sum is 23 + 5 = 28, hence the sizes 27 and 28 below.
  Bytes shortest_line_ok = make_record(kLine, 5, 25, 0, 16384, 16384, 5);
  SceneryBuilder b;
  b.add(2, make_area(kPolygon, 3, 0, 27));
  b.add(2, make_area(kPolygon, 3, 0, 28));
  b.add(5, short_line);
  b.add(5, shortest_line_ok);
  StoreFixture fx(b.build());
  EditSettings s = find("color", 3, 1, 2, 3);
  const ElementOutcome polygons = recolour_polygons(fx.store, s, kPolygon, fx.lines()).elements;
  EXPECT_EQ(Numbers{1}, polygons.too_short);
  EXPECT_EQ(Numbers{2}, polygons.changed);
  // Colour 5 selects both lines, the short one through the byte borrowed from its neighbour, so
  // the skip is really reached.
  s.find_value = 5;
  const ElementOutcome lines = recolour_lines(fx.store, s, fx.lines()).elements;
  EXPECT_EQ(Numbers{1}, lines.too_short);
  EXPECT_EQ(Numbers{2}, lines.changed);
  b.sections[kPolygon][1] = spliced(b.sections[kPolygon][1], polygon_program_bytes(1, 2, 3), 5);
  b.sections[kLine][1] = spliced(shortest_line_ok, line_program_bytes(1, 2, 3), 2);
  // 28 + 35 for the polygon; the line below it comes to 25 + 29 = 54.
  EXPECT_EQ(63u, b.sections[kPolygon][1].size());
  EXPECT_EQ(54u, b.sections[kLine][1].size());
  EXPECT_EQ(b.build(), fx.store.image());
  EXPECT_EQ((Lines{" Skipped: polygon element  1  is too short for a colour program",
                   " Skipped: line element  1  is too short for a colour program",
                   "changing line # 2  to day: 1  dusk: 2  nite: 3 "}),
            fx.report_lines());
}

}  // namespace
}  // namespace vek
