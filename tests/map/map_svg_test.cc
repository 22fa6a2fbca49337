// The SVG text of small hand-made pictures: where the marks stand, what
// their titles say, how they are painted, and the pictures without width.
// Stacks and insets: map_svg_spread_test.cc.
#include "map/map_svg.h"

#include <gtest/gtest.h>

#include <string>

#include "map/map_fixtures.h"

namespace vek::map_test {
namespace {

// The plot spans x 20..820 and y 76..780, 28 pixels kept free at each
// edge: 744 by 648 pixels for the box of all points, centred at (420, 428).
TEST(MapSvg, MarksStandAtTheirNorthAndEastOnOneScale) {
  // Box: east 16198..16202 (4 units), north 16499..16501 (2 units);
  // scale min(744 / 4, 648 / 2) = 186 pixels a unit.
  const std::string svg =
      map_svg(picture({element(2, 1, 16501, 16202, 12, 100), element(9, 1, 16499, 16198, -1, 7)}));
  EXPECT_TRUE(
      has(mark(svg, "m2-1"), "transform=\"translate(792.00 242.00)\""));  // 420 + 2*186, 428 - 186
  EXPECT_TRUE(
      has(mark(svg, "m9-1"), "transform=\"translate(48.00 614.00)\""));  // 420 - 2*186, 428 + 186
  EXPECT_TRUE(has(svg, "id=\"centre\" transform=\"translate(420.00 428.00)\""));
  // A scale bar of 1 unit, 186 pixels long, from x 846.
  EXPECT_TRUE(has(svg, "d=\"M846.00,"));
  EXPECT_TRUE(has(svg, "H1032.00"));
  EXPECT_TRUE(has(svg, ">1 unit of north and east</text>"));
}

TEST(MapSvg, TitlesSayWhatTheInventoryLineSays) {
  const std::string svg = map_svg(
      picture({element(2, 1, 16500.5, 16200.25, 5, 100), element(1, 2, 16501, 16199.75, -1, 60),
               element(4, 1, -10000, 16384, -1, -2)}));
  EXPECT_TRUE(
      has(mark(svg, "m2-1"),
          "<title>polygon 1:  R: 100  N:16500.5000 E:16200.2500 Color: 5 (Light Grey)</title>"));
  EXPECT_TRUE(has(mark(svg, "m1-2"), "<title>navaid 2:  R: 60  N:16501.0000 E:16199.7500</title>"));
  EXPECT_TRUE(has(mark(svg, "m4-1"), "<title>road 1:  R:-2  N:%-10000.0000 E:16384.0000</title>"));
  EXPECT_TRUE(has(svg, "<title>centre (from the header): N:16500.0000 E:16200.0000</title>"));
}

TEST(MapSvg, MarksAreFilledWithTheDayColourOrGrey) {
  const std::string svg =
      map_svg(picture({element(2, 1, 16500, 16200, 12), element(5, 1, 16501, 16201, 15),
                       element(6, 1, 16502, 16202, -1), element(3, 1, 16503, 16203, -1)}));
  EXPECT_TRUE(has(mark(svg, "m2-1"), "fill=\"#d92b2b\""));  // Red
  EXPECT_TRUE(has(mark(svg, "m5-1"), "fill=\"#ffffff\""));  // White
  EXPECT_TRUE(has(mark(svg, "m6-1"), "fill=\"#9a9a9a\""));  // a runway has no colour
  // A river whose colour is not known is grey and says so.
  EXPECT_TRUE(has(mark(svg, "m3-1"), "fill=\"#9a9a9a\""));
  EXPECT_TRUE(has(mark(svg, "m3-1"), "Color: not known</title>"));
}

TEST(MapSvg, EachTypeHasAMarkOfItsOwnShape) {
  std::vector<MapElement> all;
  for (int t = 1; t <= 9; ++t) all.push_back(element(t, 1, 16500 + t, 16200 + t));
  const std::string svg = map_svg(picture(all));
  std::vector<std::string> shapes;
  for (int t = 1; t <= 9; ++t) {
    std::string id = "m";
    id += std::to_string(t);
    id += "-1";
    const std::string m = mark(svg, id);
    const size_t title_end = m.find("</title>");
    ASSERT_NE(std::string::npos, title_end) << t;
    // The drawing after the title, without its fill.
    std::string drawing = m.substr(title_end, m.find(" fill=", title_end) - title_end);
    for (const std::string& earlier : shapes) EXPECT_NE(earlier, drawing) << "type " << t;
    shapes.push_back(drawing);
  }
  EXPECT_TRUE(has(mark(svg, "m1-1"), "<circle r=\"7.00\""));
  EXPECT_TRUE(
      has(mark(svg, "m2-1"), "<rect x=\"-5.95\" y=\"-5.95\" width=\"11.90\" height=\"11.90\""));
}

TEST(MapSvg, AlteredElementsStandOut) {
  const std::string svg =
      map_svg(picture({element(2, 1, 16500, 16200, 2, 0, true), element(2, 2, 16501, 16201, 2)}));
  const std::string altered = mark(svg, "m2-1");
  EXPECT_TRUE(has(altered, "class=\"mark altered\""));
  // Its day colour in full view, in the plain outline of the marks; an
  // asterisk, black on white, over its top right: 0.85 of the half size 7
  // from the middle, arms of 3.85.
  EXPECT_TRUE(has(altered,
                  "<rect x=\"-5.95\" y=\"-5.95\" width=\"11.90\" height=\"11.90\" "
                  "fill=\"#1a237e\"/><path class=\"altered-cue\" d=\"M5.95,-9.80V-2.10M2.62,"));
  EXPECT_TRUE(has(altered, "fill=\"none\" stroke=\"#ffffff\" stroke-width=\"3.14\""));
  EXPECT_TRUE(has(altered, "fill=\"none\" stroke=\"#000000\" stroke-width=\"1.54\""));
  EXPECT_TRUE(has(altered,
                  "<title>polygon 1: **** altered by VEK;  R: 0  N:16500.0000 E:16200.0000 Color: "
                  "2 (Dark blue)</title>"));
  EXPECT_FALSE(has(mark(svg, "m2-2"), "altered-cue"));
  // Drawn after the plain marks, so that none of these covers it.
  EXPECT_LT(svg.find("id=\"m2-2\""), svg.find("id=\"m2-1\""));
}

TEST(MapSvg, ARunsChangesAreRinged) {
  const SceneryPicture before = picture(
      {element(2, 1, 16500, 16200, 5, 0, false, "a"), element(2, 2, 16501, 16201, 5, 0, false, "b"),
       element(7, 1, 16502, 16202, -1, 0, false, "c")},
      16500, 16200, "SRC.BGL");
  const SceneryPicture after = picture(
      {element(2, 1, 16500, 16200, 5, 0, false, "a"), element(2, 2, 16501, 16201, 9, 0, true, "B"),
       element(8, 1, 16503, 16203, -1, 0, false, "d")},
      16500, 16200, "OUT.BGL");
  const std::string svg = map_svg(before, after);
  EXPECT_TRUE(has(mark(svg, "m2-1"), "class=\"mark\""));
  EXPECT_FALSE(has(mark(svg, "m2-1"), "<circle"));
  EXPECT_TRUE(has(mark(svg, "m2-2"), "class=\"mark changed altered\""));
  EXPECT_TRUE(has(mark(svg, "m2-2"), "stroke=\"#ff5a00\""));
  EXPECT_TRUE(has(mark(svg, "m2-2"), "<title>polygon 2 changed: **** altered by VEK;"));
  EXPECT_TRUE(has(mark(svg, "m8-1"), "class=\"mark new\""));
  EXPECT_TRUE(has(mark(svg, "m8-1"), "stroke=\"#0094d4\""));
  EXPECT_TRUE(has(mark(svg, "m7-1"), "class=\"mark gone\""));
  EXPECT_TRUE(has(mark(svg, "m7-1"), "<title>mountain 1 only in the source:"));
  EXPECT_TRUE(has(svg, ">VEK map, before: SRC.BGL, after: OUT.BGL</text>"));
  EXPECT_TRUE(has(svg, ">only in the source: 1</text>"));
  // The polygon row of the legend: 2 in the output, 1 changed, none new;
  // the gates row: 1, none changed, 1 new.
  EXPECT_TRUE(has(svg,
                  ">polygon</text>\n<text x=\"980.00\" y=\"150.00\" text-anchor=\"end\">2</text>\n"
                  "<text x=\"1036.00\" y=\"150.00\" text-anchor=\"end\">1</text>\n"
                  "<text x=\"1086.00\" y=\"150.00\" text-anchor=\"end\">0</text>"));
  EXPECT_TRUE(has(svg,
                  ">gates</text>\n<text x=\"980.00\" y=\"270.00\" text-anchor=\"end\">1</text>\n"
                  "<text x=\"1036.00\" y=\"270.00\" text-anchor=\"end\">0</text>\n"
                  "<text x=\"1086.00\" y=\"270.00\" text-anchor=\"end\">1</text>"));
}

TEST(MapSvg, TheHeadingCountsEachType) {
  const std::string svg = map_svg(picture(
      {element(2, 1, 16500, 16200), element(2, 2, 16501, 16201), element(9, 1, 16502, 16202)}));
  EXPECT_TRUE(has(svg, ">VEK map of SRC.BGL</text>"));
  EXPECT_TRUE(has(svg,
                  ">navaid 0, polygon 2, river 0, road 0, line 0, runway 0, mountain 0, "
                  "gates 0, building 1; 3 elements</text>"));
}

TEST(MapSvg, PicturesWithoutWidthStillHaveAFrame) {
  // No element: the centre alone, in the middle, with a box of one unit
  // across: 648 pixels a unit, a scale bar of 0.2 units.
  const std::string empty = map_svg(picture({}));
  EXPECT_TRUE(has(empty, "id=\"centre\" transform=\"translate(420.00 428.00)\""));
  EXPECT_FALSE(has(empty, "<title>navaid") || has(empty, "id=\"m"));
  EXPECT_TRUE(has(empty, ">0.2 units of north and east</text>"));
  EXPECT_TRUE(has(empty, "; 0 elements</text>"));

  // Three elements and the centre at one point: one stack in the middle
  // that counts and lists them, their own marks hidden.
  const std::string one_point =
      map_svg(picture({element(2, 1, 16500, 16200, 3), element(5, 1, 16500, 16200, 4),
                       element(9, 1, 16500, 16200)}));
  for (const char* id : {"m2-1", "m5-1", "m9-1"}) {
    EXPECT_TRUE(has(mark(one_point, id), "transform=\"translate(420.00 428.00)\" display=\"none\""))
        << id;
  }
  EXPECT_TRUE(has(one_point,
                  "<g class=\"stack\" id=\"s0-1\" transform=\"translate(420.00 428.00)\">"
                  "<title>3 elements:\n"
                  "polygon 1:  R: 0  N:16500.0000 E:16200.0000 Color: 3 (Light blue)\n"
                  "line 1:  R: 0  N:16500.0000 E:16200.0000 Color: 4 (Orange)\n"
                  "building 1:  R: 0  N:16500.0000 E:16200.0000</title>"));
  EXPECT_TRUE(has(mark(one_point, "s0-1"), "font-weight=\"bold\" fill=\"#ffffff\">3</text>"));

  // A single element away from the centre spans the box between them:
  // 1 unit north, no width: 648 pixels a unit.
  const std::string single = map_svg(picture({element(6, 1, 16501, 16200)}));
  EXPECT_TRUE(has(mark(single, "m6-1"), "transform=\"translate(420.00 104.00)\">"));  // 428 - 324
  EXPECT_TRUE(has(single, "id=\"centre\" transform=\"translate(420.00 752.00)\""));   // 428 + 324
  EXPECT_TRUE(has(single, "; 1 element</text>"));
}

TEST(MapSvg, NamesAreEscapedAndKeptShort) {
  const std::string odd = map_svg(picture({}, 16500, 16200, "a&b<c>\"\x8e.BGL"));
  EXPECT_TRUE(has(odd, ">VEK map of a&amp;b&lt;c&gt;&quot;\xEF\xBF\xBD.BGL</text>"));
  const std::string long_name = std::string(100, 'd') + "/AREA.BGL";
  const std::string svg = map_svg(picture({}, 16500, 16200, long_name));
  // 70 bytes: the first 23, an ellipsis, the last 47.
  EXPECT_TRUE(has(svg, "font-size=\"18\" font-weight=\"bold\">VEK map of " +
                           std::string(23, 'd') + "\xE2\x80\xA6" + std::string(38, 'd') +
                           "/AREA.BGL</text>"));
  // A run's heading keeps 36 bytes of each name, 12 and 24, 100 characters
  // in all: 1080 pixels / (100 * 0.72) gives a font of 15. Names alike at
  // their start are told apart by their ends.
  const std::string run =
      map_svg(picture({}, 16500, 16200, std::string(40, 's') + "1.BGL"),
              picture({}, 16500, 16200, std::string(40, 's') + "2.BGL"));
  EXPECT_TRUE(has(run, "font-size=\"15\" font-weight=\"bold\">VEK map, before: " +
                           std::string(12, 's') + "\xE2\x80\xA6" + std::string(19, 's') +
                           "1.BGL, after: " + std::string(12, 's') + "\xE2\x80\xA6" +
                           std::string(19, 's') + "2.BGL</text>"));
  // A character is never cut: the first third ends before it, the rest
  // begins after it.
  const std::string wide = map_svg(picture({}, 16500, 16200, std::string(22, 'a') + "\xC3\xA9" +
                                                                 std::string(100, 'b')));
  EXPECT_TRUE(has(wide, ">VEK map of " + std::string(22, 'a') + "\xE2\x80\xA6" +
                            std::string(47, 'b') + "</text>"));
}

TEST(MapSvg, TheDocumentIsSelfContained) {
  const std::string svg = map_svg(picture({element(2, 1, 16500, 16200, 5)}));
  EXPECT_EQ(
      0u,
      svg.find(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_FALSE(has(svg, "<script"));
  EXPECT_FALSE(has(svg, "href"));
  EXPECT_FALSE(has(svg, "url("));
  EXPECT_FALSE(has(svg, "<image"));
}

}  // namespace
}  // namespace vek::map_test
