// The real vek binary's `--map` on real files: the SVG parsed by xmllint
// and rendered by rsvg-convert, its marks, their places and colours, what
// a run's map marks, and the refusals.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/run_binary.h"
#include "map/svg_tools.h"
#include "support/scenery_builder.h"

namespace vek::map_test {
namespace {
using e2e::Outcome;
using e2e::TempFolder;
using Files = std::set<std::string>;

const std::string kMarks = "//*[local-name()='g' and contains(concat(' ', @class, ' '), ' mark ')]";

// The pieces joined (spelt out, since GCC 12 warns wrongly about some
// additions of a literal and a string).
std::string join(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view p : pieces) out += p;
  return out;
}

Outcome vek(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return e2e::run_program(VEK_BINARY, folder.path(), arguments);
}

std::string mark_attribute(const std::filesystem::path& svg, const std::string& id,
                           const std::string& attribute) {
  const std::vector<std::string> v = xpath_values(svg, join({"//*[@id='", id, "']/@", attribute}));
  if (v.size() == 1) return v[0];
  return join({"(", std::to_string(v.size()), " values)"});
}

std::string title(const std::filesystem::path& svg, const std::string& id) {
  return xpath(svg, join({"string(//*[@id='", id, "']/*[local-name()='title'])"}));
}

std::set<std::string> ids(const std::filesystem::path& svg, const std::string& expression) {
  const std::vector<std::string> v = xpath_values(svg, expression + "/@id");
  return {v.begin(), v.end()};
}

// The point of a "translate(x y)".
std::array<double, 2> place(const std::string& transform) {
  std::array<double, 2> p{-1, -1};
  if (std::sscanf(transform.c_str(), "translate(%lf %lf)", &p[0], &p[1]) != 2) {
    ADD_FAILURE() << "not a translation: " << transform;
  }
  return p;
}

// Centre N 16500 E 16200; a polygon (colour byte 37: Light Grey), a line
// (colour 12: Red) and a building.
Bytes small_scenery() {
  SceneryBuilder b;
  b.centre_north = 16500;
  b.centre_east = 16200;
  b.add(2, make_record(2, 4, 30, 100, 16501, 16202, 37));
  b.add(5, make_record(5, 5, 30, 0, 16500.5, 16201, 12));
  b.add(9, make_record(9, 9, 40, 7, 16499, 16198));
  return b.build();
}

// The plot: x 20..820, y 76..780, 28 pixels kept free at each edge, so the
// box of all points fills 744 by 648 pixels around (420, 428). The small
// scenery's box, east 16198..16202 and north 16499..16501, gives
// min(744 / 4, 648 / 2) = 186 pixels a unit.
TEST(MapBinary, OneTitledMarkPerElementWhereItsNorthAndEastSay) {
  TempFolder folder;
  folder.write("SRC.BGL", small_scenery());
  const Outcome o = vek(folder, {"--map", "SRC.BGL", "-o", "MAP.SVG"});
  ASSERT_EQ(0, o.status) << o.errors;
  EXPECT_EQ("", o.console);
  EXPECT_EQ("", o.errors);
  EXPECT_EQ((Files{"MAP.SVG", "SRC.BGL"}), folder.files());
  const auto svg = folder / "MAP.SVG";
  ASSERT_EQ("", xml_errors(svg));

  EXPECT_EQ("3", xpath(svg, "count(" + kMarks + ")"));
  EXPECT_EQ("3", xpath(svg, "count(" + kMarks + "[*[local-name()='title'][string-length() > 0]])"));
  EXPECT_EQ((std::set<std::string>{"m2-1", "m5-1", "m9-1"}), ids(svg, kMarks));
  EXPECT_EQ("translate(792.00 242.00)", mark_attribute(svg, "m2-1", "transform"));  // 420 + 2*186, 428 - 186
  EXPECT_EQ("translate(606.00 335.00)", mark_attribute(svg, "m5-1", "transform"));  // 420 + 186, 428 - 93
  EXPECT_EQ("translate(48.00 614.00)", mark_attribute(svg, "m9-1", "transform"));   // 420 - 2*186, 428 + 186
  EXPECT_EQ("translate(420.00 428.00)", mark_attribute(svg, "centre", "transform"));
  EXPECT_EQ("polygon 1:  R: 100  N:16501.0000 E:16202.0000 Color: 5 (Light Grey)", title(svg, "m2-1"));
  EXPECT_EQ("line 1:  R: 0  N:16500.5000 E:16201.0000 Color: 12 (Red)", title(svg, "m5-1"));
  EXPECT_EQ("building 1:  R: 7  N:16499.0000 E:16198.0000", title(svg, "m9-1"));
  EXPECT_EQ("VEK map of SRC.BGL", xpath(svg, "string(/*/*[local-name()='title'])"));

  // Self-contained: no script, no link to anything.
  EXPECT_EQ("0", xpath(svg, "count(//*[local-name()='script' or local-name()='image' or "
                            "local-name()='a' or local-name()='foreignObject'])"));
  EXPECT_EQ("0", xpath(svg, "count(//@*[contains(local-name(), 'href') or contains(., 'url(')])"));

  // Rendered, each mark shows its fill at its place, the plot is empty
  // between them.
  const auto png = folder / "MAP.PNG";
  const Outcome drawn = render(svg, png);
  ASSERT_EQ(0, drawn.status) << drawn.errors;
  EXPECT_EQ((std::array<int, 2>{1120, 800}), png_size(png));
  const std::vector<Pixel> pixels = png_pixels(png, {{792, 242}, {606, 335}, {48, 614}, {300, 600}});
  EXPECT_EQ((Pixel{200, 200, 200, 255}), pixels[0]);  // Light Grey
  EXPECT_EQ((Pixel{217, 43, 43, 255}), pixels[1]);    // Red
  EXPECT_EQ((Pixel{154, 154, 154, 255}), pixels[2]);  // no colour
  EXPECT_EQ((Pixel{246, 246, 241, 255}), pixels[3]);  // the plot's ground
}

TEST(MapBinary, WithoutAFileTheMapGoesToStandardOutput) {
  TempFolder folder;
  folder.write("SRC.BGL", small_scenery());
  ASSERT_EQ(0, vek(folder, {"--map", "SRC.BGL", "-o", "MAP.SVG"}).status);
  const Outcome o = vek(folder, {"--map", "SRC.BGL"});
  EXPECT_EQ(0, o.status);
  EXPECT_EQ("", o.errors);
  EXPECT_EQ(folder.read("MAP.SVG"), o.console);
  EXPECT_EQ((Files{"MAP.SVG", "SRC.BGL"}), folder.files());
}

TEST(MapBinary, ARunsMapMarksTheElementsItChangedAndAdded) {
  TempFolder folder;
  folder.write("SRC.BGL", small_scenery());
  // The polygon's range set, the line recoloured (day colour 2), a beacon
  // added at the whole parts of north 16501.5 and east 16199.
  folder.write("DEMO.DAT",
               "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\n"
               "setrange\r\n2\r\n1\r\n0\r\n"
               "find\r\ncolor\r\n12\r\ncolor\r\n2\r\n6\r\n0\r\nline\r\n"
               "north\r\n16501.5\r\neast\r\n16199\r\nfreq\r\n115.70\r\nvor\r\n"
               "save\r\nend\r\n");
  const Outcome run = vek(folder, {"DEMO"});
  ASSERT_EQ(0, run.status) << run.console;
  const Outcome o = vek(folder, {"--map", "SRC.BGL", "--after", "OUT.BGL", "-o", "RUN.SVG"});
  ASSERT_EQ(0, o.status) << o.errors;
  const auto svg = folder / "RUN.SVG";
  ASSERT_EQ("", xml_errors(svg));
  EXPECT_EQ("4", xpath(svg, "count(" + kMarks + ")"));
  EXPECT_EQ((std::set<std::string>{"m2-1", "m5-1"}), ids(svg, kMarks + "[contains(@class, 'changed')]"));
  EXPECT_EQ((std::set<std::string>{"m1-1"}), ids(svg, kMarks + "[contains(@class, 'new')]"));
  EXPECT_EQ((std::set<std::string>{"m5-1"}), ids(svg, kMarks + "[contains(@class, 'altered')]"));
  EXPECT_EQ("mark", mark_attribute(svg, "m9-1", "class"));
  EXPECT_EQ("polygon 1 changed:  R: 0  N:16501.0000 E:16202.0000 Color: 5 (Light Grey)",
            title(svg, "m2-1"));
  EXPECT_EQ("line 1 changed: **** altered by VEK;  R: 0  N:16500.5000 E:16201.0000 Color: 2 (Dark blue)",
            title(svg, "m5-1"));
  EXPECT_EQ("navaid 1 new:  R: 128  N:16501.0000 E:16199.0000", title(svg, "m1-1"));
  EXPECT_EQ("translate(234.00 242.00)", mark_attribute(svg, "m1-1", "transform"));  // 420 - 186, 428 - 186
  EXPECT_EQ("VEK map, before: SRC.BGL, after: OUT.BGL",
            xpath(svg, "string(/*/*[local-name()='title'])"));

  const auto png = folder / "RUN.PNG";
  ASSERT_EQ(0, render(svg, png).status);
  // The changed line's ring 11.5 pixels right of it; the unchanged
  // building has none.
  const std::vector<Pixel> pixels = png_pixels(png, {{617, 335}, {59, 614}});
  EXPECT_EQ((Pixel{255, 90, 0, 255}), pixels[0]);
  EXPECT_EQ((Pixel{246, 246, 241, 255}), pixels[1]);
}

TEST(MapBinary, ADamagedSceneryOrAFileThatCannotBeReadOrWrittenLeavesNoMap) {
  const Bytes good = small_scenery();
  Bytes damaged = good;
  put_u16(damaged, 36 + 1, 0);  // the polygon at offset 23h has length 0
  const std::string fault = "Bad scenery file: element 1 of type 2 (polygon) at offset 23h has length 0";

  TempFolder folder;
  folder.write("BAD.BGL", damaged);
  folder.write("GOOD.BGL", good);
  folder.write("SHORT.BGL", Bytes(33, 'x'));
  folder.write("OLD.SVG", "yesterday's map");
  std::filesystem::create_directories(folder / "DIR.SVG");
  // A run on the same file raises the same fault.
  folder.write("DEMO.DAT", "input\r\nBAD.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nend\r\n");
  EXPECT_NE(std::string::npos, vek(folder, {"DEMO"}).console.find("\n" + fault + " in item 5 (report)\n"));
  const Files before = folder.files();

  const struct {
    std::vector<std::string> arguments;
    std::string errors;
  } cases[] = {
      {{"--map", "BAD.BGL", "-o", "OLD.SVG"}, fault + " in BAD.BGL\n"},
      {{"--map", "BAD.BGL", "-o", "NEW.SVG"}, fault + " in BAD.BGL\n"},
      {{"--map", "BAD.BGL"}, fault + " in BAD.BGL\n"},
      {{"--map", "GOOD.BGL", "--after", "BAD.BGL", "-o", "OLD.SVG"}, fault + " in BAD.BGL\n"},
      {{"--map", "SHORT.BGL", "-o", "NEW.SVG"}, "Bad source file request... in SHORT.BGL\n"},
      {{"--map", "NONE.BGL", "-o", "NEW.SVG"}, "vek --map: cannot read NONE.BGL: File not found\n"},
      {{"--map", "GOOD.BGL", "-o", "NO/MAP.SVG"}, "vek --map: cannot write NO/MAP.SVG: Path not found\n"},
      {{"--map", "GOOD.BGL", "-o", "DIR.SVG"}, "vek --map: cannot write DIR.SVG: it is a directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[1] + " " + c.arguments.back());
    const Outcome o = vek(folder, c.arguments);
    EXPECT_EQ(1, o.status);
    EXPECT_EQ(c.errors, o.errors);
    EXPECT_EQ("", o.console);
    EXPECT_EQ(before, folder.files());
    EXPECT_EQ("yesterday's map", folder.read("OLD.SVG"));
    EXPECT_EQ(damaged, folder.read("BAD.BGL"));
  }
}

TEST(MapBinary, SceneriesWithoutWidthGiveAPicture) {
  SceneryBuilder empty;
  SceneryBuilder single;
  single.centre_north = 16500;
  single.centre_east = 16200;
  single.add(6, make_record(6, 7, 40, 150, 16501, 16200));
  SceneryBuilder one_point;
  one_point.centre_north = 16500;
  one_point.centre_east = 16200;
  one_point.add(1, make_record(1, 5, 28, 60, 16500, 16200));
  one_point.add(2, make_record(2, 4, 30, 100, 16500, 16200, 4));
  one_point.add(7, make_record(7, 7, 40, 0, 16500, 16200));
  const struct {
    const char* name;
    Bytes scenery;
    const char* marks;
    std::vector<std::string> places;
  } cases[] = {
      {"empty", empty.build(), "0", {}},
      // The centre and the runway: 1 unit north, no width: 648 pixels a unit.
      {"single", single.build(), "1", {"translate(420.00 104.00)"}},
      {"one point", one_point.build(), "3",
       {"translate(420.00 428.00)", "translate(420.00 428.00)", "translate(420.00 428.00)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("SRC.BGL", c.scenery);
    const Outcome o = vek(folder, {"--map", "SRC.BGL", "-o", "MAP.SVG"});
    ASSERT_EQ(0, o.status) << o.errors;
    const auto svg = folder / "MAP.SVG";
    ASSERT_EQ("", xml_errors(svg));
    EXPECT_EQ(c.marks, xpath(svg, "count(" + kMarks + ")"));
    EXPECT_EQ(c.places, xpath_values(svg, kMarks + "/@transform"));
    EXPECT_EQ("1", xpath(svg, "count(//*[@id='centre'])"));
    const Outcome drawn = render(svg, folder / "MAP.PNG");
    EXPECT_EQ(0, drawn.status) << drawn.errors;
    EXPECT_EQ((std::array<int, 2>{1120, 800}), png_size(folder / "MAP.PNG"));
  }
}

TEST(MapBinary, WrongWordsAndAMapOverASceneryAreRefused) {
  TempFolder folder;
  folder.write("SRC.BGL", small_scenery());
  folder.write("OUT.BGL", small_scenery());
  folder.write("AREA.SVG", small_scenery());
  const std::string usage =
      "Usage: vek --map SOURCE [--after OUTPUT] [-o FILE.svg|FILE.html]\nTry 'vek --help' for more information.\n";
  const struct {
    std::vector<std::string> arguments;
    std::string errors;
  } cases[] = {
      {{"--map"}, "vek --map: no scenery file named\n" + usage},
      {{"--map", "SRC.BGL", "--after"}, "vek --map: --after needs a file name\n" + usage},
      {{"--map", "SRC.BGL", "-o", "A.SVG", "-o", "B.SVG"}, "vek --map: -o is given twice\n" + usage},
      {{"--map", "SRC.BGL", "--colour"}, "vek --map: unknown option --colour\n" + usage},
      {{"--map", "SRC.BGL", "OUT.BGL"}, "vek --map: one scenery file only (SRC.BGL and OUT.BGL)\n" + usage},
      // A map is named as what it is, and never written over a scenery.
      {{"--map", "SRC.BGL", "-o", "map.png"},
       "vek --map: -o names the map as FILE.svg, FILE.html or FILE.htm, not map.png\n" + usage},
      {{"--map", "SRC.BGL", "-o", "SRC.BGL"},
       "vek --map: -o names the map as FILE.svg, FILE.html or FILE.htm, not SRC.BGL\n" + usage},
      {{"--map", "SRC.BGL", "-o", "MAP"},
       "vek --map: -o names the map as FILE.svg, FILE.html or FILE.htm, not MAP\n" + usage},
      {{"--map", "AREA.SVG", "-o", "area.svg"},
       "vek --map: the map would be written over the scenery AREA.SVG\n"},
      {{"--map", "SRC.BGL", "--after", "AREA.SVG", "-o", "./AREA.SVG"},
       "vek --map: the map would be written over the scenery AREA.SVG\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errors);
    const Outcome o = vek(folder, c.arguments);
    EXPECT_EQ(2, o.status);
    EXPECT_EQ(c.errors, o.errors);
    EXPECT_EQ("", o.console);
    EXPECT_EQ((Files{"AREA.SVG", "OUT.BGL", "SRC.BGL"}), folder.files());
    EXPECT_EQ(small_scenery(), folder.read("SRC.BGL"));
    EXPECT_EQ(small_scenery(), folder.read("OUT.BGL"));
    EXPECT_EQ(small_scenery(), folder.read("AREA.SVG"));
  }
}

// The example of the README: its run recolours polygons and lines, turns a
// line into a taxiway, copies a polygon into the gates, changes a navaid
// through the ILS search and adds a radio, two beacons and a tower.
TEST(MapBinary, TheExamplesMapMarksWhatItsRunDid) {
  TempFolder folder;
  ASSERT_EQ(0, e2e::run_program(VEK_MAKE_EXAMPLE, folder.path(), {folder.path().string()}).status);
  std::ifstream commands(VEK_EXAMPLE_COMMANDS, std::ios::binary);
  folder.write("DEMO.DAT", std::string(std::istreambuf_iterator<char>(commands), {}));
  ASSERT_EQ(0, vek(folder, {"DEMO"}).status);
  const Outcome o = vek(folder, {"--map", "EXAMPLE.BGL", "--after", "DEMOOUT.BGL", "-o", "RUN.SVG"});
  ASSERT_EQ(0, o.status) << o.errors;
  const auto svg = folder / "RUN.SVG";
  ASSERT_EQ("", xml_errors(svg));
  EXPECT_EQ("16", xpath(svg, "count(" + kMarks + ")"));
  EXPECT_EQ((std::set<std::string>{"m1-2", "m2-1", "m2-2", "m2-3", "m5-1", "m5-2"}),
            ids(svg, kMarks + "[contains(@class, 'changed')]"));
  EXPECT_EQ((std::set<std::string>{"m1-3", "m1-4", "m1-5", "m8-2", "m8-3"}),
            ids(svg, kMarks + "[contains(@class, 'new')]"));
  // The radio element stands at the whole parts of the run's centre, the
  // gates copy where its polygon stands.
  EXPECT_EQ("navaid 3 new: **** altered by VEK;  R: 64  N:16500.0000 E:16200.0000", title(svg, "m1-3"));
  EXPECT_EQ("gates 2 new: **** altered by VEK;  R: 80  N:16500.0000 E:16200.0000", title(svg, "m8-2"));
  EXPECT_EQ(mark_attribute(svg, "m2-3", "transform"), mark_attribute(svg, "m8-2", "transform"));
  // Every mark inside the plot.
  for (const std::string& transform : xpath_values(svg, kMarks + "/@transform")) {
    const auto [x, y] = place(transform);
    EXPECT_TRUE(x >= 48 && x <= 792 && y >= 104 && y <= 752) << transform;
  }
}

}  // namespace
}  // namespace vek::map_test
