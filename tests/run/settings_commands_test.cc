/*
 * Runs short command files made of settings commands and checks the values they leave, both the
 * plain numbers and the byte codes derived from them. Most tests use a helper that returns the
 * settings of a run that must end normally. The last test loads a source scenery instead, because
 * "report" and "center" take the centre from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenery/encodings.h"
#include "support/demo_run.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. The settings
// are returned as a copy, since the run that holds them ends with this call.
Settings settings_after(const std::string& file) {
  auto r = inspect(file);
  EXPECT_EQ(ExitStatus::kNormal, r->status) << r->console.text;
  return r->state->settings;
}

// The casts are needed: braces do not allow an int variable to narrow to char.
Bytes two(int a, int b) { return Bytes{static_cast<char>(a), static_cast<char>(b)}; }

TEST(SettingsCommands, HeadingPitchAndBank) {
  // The second code byte is the heading in 256ths of a circle, cut down: 85 * 256 / 360 = 60.4
  // gives 60. A negative heading adds its size to 180, so -10 becomes 190; "fsnorth" is
  // subtracted, 90 - 5 = 85; and 359.5 comes out as 0, not 360.
  struct Case {
    const char* file;
    int heading;
    Bytes code;
  } cases[] = {
      {"heading\r\n90\r\nend\r\n", 90, two(0, 64)},
      {"hdg\r\n370\r\nend\r\n", 10, two(0, 7)},
      {"heading\r\n-10\r\nend\r\n", 190, two(0, 135)},
      {"heading\r\n-90\r\nend\r\n", 270, two(0, 192)},
      {"fsnorth\r\n5\r\nheading\r\n90\r\nend\r\n", 85, two(0, 60)},
      {"heading\r\n359.5\r\nend\r\n", 0, two(0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Settings s = settings_after(c.file);
    EXPECT_EQ(c.heading, s.place.heading);
    EXPECT_EQ(c.code, s.place.heading_code);
  }
  // -90 is coded as 270 degrees, 192, and 450 wraps to 90, 64.
  EXPECT_EQ(two(0, 192), settings_after("pitch\r\n-90\r\nend\r\n").place.pitch_code);
  EXPECT_EQ(two(0, 64), settings_after("bank\r\n450\r\nend\r\n").place.bank_code);
}

TEST(SettingsCommands, OffsetsAndTheZFactor) {
  // The member pointer lets one table cover three fields. Only z is scaled, by about 1.033, so
  // 1500 gives 1549; x and y keep their value, and 2.5 becomes 2.
  struct Case {
    const char* file;
    Bytes Placement::*code;
    int value;
  } cases[] = {
      {"z\r\n100\r\nend\r\n", &Placement::z_code, 103},
      {"z\r\n500\r\nend\r\n", &Placement::z_code, 516},
      {"z\r\n1500\r\nend\r\n", &Placement::z_code, 1549},
      {"x\r\n-2\r\nend\r\n", &Placement::x_code, -2},
      {"y\r\n2.5\r\nend\r\n", &Placement::y_code, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(u16_bytes(c.value), settings_after(c.file).place.*c.code);
  }
}

TEST(SettingsCommands, RelativeMovesFromTheCurrentCentre) {
  const Settings s = settings_after("relative\r\n90\r\n1\r\nend\r\n");
  // The angle is 1.57 in single precision, not half of pi, so a move due east still shifts north
  // by about 0.0008. The exact comparison needs this very number.
  EXPECT_EQ(std::sin(1.5700000524520874), s.place.east);
  EXPECT_EQ(std::cos(1.5700000524520874), s.place.north);
  EXPECT_NEAR(0.0008, s.place.north, 0.00001);
  EXPECT_EQ(encode_coordinate(s.place.east), s.place.east_code);
  const Settings north = settings_after("north\r\n100\r\nrel\r\n0\r\n10\r\nend\r\n");
  EXPECT_EQ(110.0, north.place.north);
}

TEST(SettingsCommands, CustomMapFindAndTexts) {
  Settings s = settings_after("custom\r\n3\r\n2.7\r\ncustom\r\n11\r\n5\r\nend\r\n");
  EXPECT_EQ(2.7f, s.place.custom_values[3]);
  EXPECT_EQ(0.5f, s.place.custom_values[11]);  // "5" ran as a command of its own
  // "mapcheck" overwrites every entry, so entry 4 ends as 1 and not 12, while the later "map"
  // changes entry 3 again. "map" also leaves its colour as the day colour.
  s = settings_after("map\r\n4\r\n12\r\n8\r\nmapcheck\r\n1\r\n2\r\nmap\r\n3\r\n7\r\n9\r\nend\r\n");
  EXPECT_EQ(3, s.edit.day);
  EXPECT_EQ(7, s.edit.dusk_map[3]);
  EXPECT_EQ(9, s.edit.night_map[3]);
  EXPECT_EQ(1, s.edit.dusk_map[4]);
  s = settings_after("find\r\nNumber\r\n2.5\r\ncolor\r\n1\r\n2\r\n3\r\nend\r\n");
  EXPECT_EQ("Number", s.edit.find_option);
  EXPECT_EQ(2, s.edit.find_value);
  EXPECT_EQ(3, s.edit.nite);
  // Quotes keep the spaces inside an item, and a quoted "find" is still run as a command.
  s = settings_after("\" number \"\r\n\"find\"\r\n\" number \"\r\n1\r\nend\r\n");
  EXPECT_EQ(" number ", s.edit.find_option);
  s = settings_after("input\r\nsrc.bgl\r\nid\r\nKX\r\nalt\r\n300\r\nend\r\n");
  EXPECT_EQ("DEMO.RPT", s.report_name);
  EXPECT_EQ("src.bgl", s.input);
  EXPECT_EQ("KX", s.place.id);
  // The altitude is stored as a third of the number given.
  EXPECT_EQ(100.0, s.place.alt);
}

TEST(SettingsCommands, TheResetAfterReportGivesEmptyCentreCodesTheSource) {
  SceneryBuilder b;
  b.centre_east = 17000.25;
  b.centre_north = 15000.5;
  b.header_tail = Bytes(20, 'h');
  const Bytes source = b.build();
  // North is never set, so "report" fills it from the source, while the east set earlier stays.
  // The dots do not survive: 3 goes back to 8.
  auto r = inspect(crlf({"east", "16000", "dots", "3", "input", "S.BGL", "output", "O.BGL", "report", "end"}),
                     {{"S.BGL", source}});
  const Settings& s = r->state->settings;
  EXPECT_EQ(encode_coordinate(16000), s.place.east_code);  // set before: kept
  EXPECT_EQ(encode_coordinate(15000.5), s.place.north_code);
  EXPECT_EQ(15000.5, s.place.north);
  EXPECT_EQ(8, s.edit.dots);
  // "center" undoes the north of 1 by bringing back the source's centre.
  auto c = inspect(crlf({"input", "S.BGL", "output", "O.BGL", "report", "north", "1", "center", "end"}),
                     {{"S.BGL", source}});
  EXPECT_EQ(encode_coordinate(15000.5), c->state->settings.place.north_code);
  EXPECT_EQ(17000.25, c->state->settings.place.east);
}

}  // namespace
}  // namespace vek
