// The SVG of pictures whose marks crowd or spread: stacks that count and
// list their elements, insets for far groups, the centre beneath the marks.
#include <gtest/gtest.h>

#include <string>

#include "map/map_fixtures.h"
#include "map/map_svg.h"

namespace vek::map_test {
namespace {

// Up to 100 marks have a half size of 7: marks and stacks stand at least
// 2 * (7 + 6) = 26 pixels apart across or down. Three elements and the
// centre at N 16499 E 16198: the box east 16198..16202 and north
// 16499..16501 gives 186 pixels a unit, N 16501 E 16202 at (792, 242).
TEST(MapSvgStacks, MarksCloserThanTheSpacingAreOneStackAtTheFirstOnesPlace) {
  const std::string svg = map_svg(picture(
      {
          element(2, 1, 16501, 16202, 5),     // (792, 242)
          element(2, 2, 16501, 16201.9, 5),   // 18.6 left of it: in its stack
          element(3, 1, 16501, 16201.86, 7),  // 26.04 left of it: a mark
      },
      16499, 16198));
  EXPECT_TRUE(has(svg,
                  "<g class=\"stack\" id=\"s0-1\" transform=\"translate(792.00 242.00)\">"
                  "<title>2 elements:\n"
                  "polygon 1:  R: 0  N:16501.0000 E:16202.0000 Color: 5 (Light Grey)\n"
                  "polygon 2:  R: 0  N:16501.0000 E:16201.9000 Color: 5 (Light Grey)</title>"));
  EXPECT_TRUE(has(mark(svg, "s0-1"), ">2</text>"));
  EXPECT_TRUE(has(mark(svg, "m2-1"), "display=\"none\""));
  EXPECT_TRUE(has(mark(svg, "m2-2"), "display=\"none\""));
  EXPECT_TRUE(has(mark(svg, "m3-1"), "transform=\"translate(765.96 242.00)\">"));
  EXPECT_TRUE(has(svg, "id=\"centre\" transform=\"translate(48.00 614.00)\""));
  EXPECT_FALSE(has(svg, "id=\"s0-2\""));
}

TEST(MapSvgStacks, AStackShowsTheRingOfANewOrChangedElementInIt) {
  const SceneryPicture before = picture({element(2, 1, 16501, 16202, 5, 0, false, "a"),
                                         element(2, 2, 16501, 16202, 5, 0, false, "b"),
                                         element(9, 1, 16499, 16198, -1, 0, false, "c"),
                                         element(9, 2, 16499, 16198, -1, 0, false, "d")});
  const SceneryPicture after = picture({element(2, 1, 16501, 16202, 5, 0, false, "a"),
                                        element(2, 2, 16501, 16202, 5, 0, false, "B"),
                                        element(9, 1, 16499, 16198, -1, 0, false, "c"),
                                        element(9, 2, 16499, 16198, -1, 0, false, "d"),
                                        element(9, 3, 16499, 16198, -1, 0, false, "e")});
  const std::string svg = map_svg(before, after);
  // The changed polygon's stack ringed orange, the new building's blue.
  EXPECT_TRUE(has(mark(svg, "s0-1"), "<title>2 elements:\npolygon 1:  R: 0"));
  EXPECT_TRUE(has(mark(svg, "s0-1"), "\npolygon 2 changed:  R: 0"));
  EXPECT_TRUE(has(mark(svg, "s0-1"), "stroke=\"#ff5a00\""));
  EXPECT_TRUE(has(mark(svg, "s0-2"), "\nbuilding 3 new:  R: 0"));
  EXPECT_TRUE(has(mark(svg, "s0-2"), "stroke=\"#0094d4\""));
  EXPECT_TRUE(has(mark(svg, "s0-2"), ">3</text>"));
}

// A stack of a plain, a changed, a gone and two new elements: the classes
// of the three states, and a ring of three arcs clockwise from the top,
// changed a quarter, new a half, gone a quarter, each in the stroke of its
// mark's ring; 26 pixels apart, the badge's radius is 11.5.
TEST(MapSvgStacks, AStackSaysWhatStatesItHoldsInItsClassesAndItsRing) {
  const SceneryPicture before = picture({element(2, 1, 16501, 16202, 5, 0, false, "a"),
                                         element(2, 2, 16501, 16202, 5, 0, false, "b"),
                                         element(2, 3, 16501, 16202, 5, 0, false, "c"),
                                         element(9, 1, 16499, 16198, -1, 0, false, "d")});
  const SceneryPicture after = picture({element(2, 1, 16501, 16202, 5, 0, false, "a"),
                                        element(2, 2, 16501, 16202, 5, 0, false, "B"),
                                        element(9, 1, 16499, 16198, -1, 0, false, "d"),
                                        element(9, 2, 16501, 16202, -1, 0, false, "e"),
                                        element(9, 3, 16501, 16202, -1, 0, false, "f")});
  const std::string svg = map_svg(before, after);
  const std::string stack = mark(svg, "s0-1");
  EXPECT_TRUE(has(svg, "<g class=\"stack changed new gone\" id=\"s0-1\""));
  EXPECT_TRUE(has(stack, ">5</text>"));
  EXPECT_TRUE(has(stack,
                  "<circle r=\"11.50\" fill=\"#2b2b2b\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>"
                  "<path d=\"M0.00,-11.50A11.50,11.50 0 0,1 11.50,0.00\" fill=\"none\" "
                  "stroke=\"#ff5a00\" stroke-width=\"2.5\"/>"
                  "<path d=\"M11.50,0.00A11.50,11.50 0 0,1 -11.50,0.00\" fill=\"none\" "
                  "stroke=\"#0094d4\" stroke-width=\"2.5\" stroke-dasharray=\"3 2\"/>"
                  "<path d=\"M-11.50,0.00A11.50,11.50 0 0,1 0.00,-11.50\" fill=\"none\" "
                  "stroke=\"#777777\" stroke-width=\"1.5\" stroke-dasharray=\"2 2\"/>"));
  // The other way round: what was gone is new, what was new is gone.
  const std::string back = map_svg(after, before);
  EXPECT_TRUE(has(back, "<g class=\"stack changed new gone\" id=\"s0-1\""));
  EXPECT_TRUE(has(mark(back, "s0-1"), "<path d=\"M0.00,-11.50A11.50,11.50 0 0,1 11.50,0.00\""));
  EXPECT_TRUE(has(mark(back, "s0-1"), "<path d=\"M11.50,0.00A11.50,11.50 0 0,1 0.00,11.50\""));
  // The lone building is a mark, not a stack.
  EXPECT_FALSE(has(svg, "id=\"s0-2\""));
}

// A run that leaves no element: each stack is of gone marks only, and
// hides each of them under a badge that counts them.
TEST(MapSvgStacks, AStackOfGoneMarksOnlyHidesAndCountsThemAll) {
  const SceneryPicture before =
      picture({element(2, 1, 16501, 16202, 5), element(2, 2, 16501, 16202, 5),
               element(9, 1, 16499, 16198), element(9, 2, 16499, 16198)});
  const std::string svg = map_svg(before, picture({}));
  EXPECT_TRUE(has(svg, "<g class=\"stack gone\" id=\"s0-1\""));
  EXPECT_TRUE(has(svg, "<g class=\"stack gone\" id=\"s0-2\""));
  EXPECT_FALSE(has(svg, "id=\"s0-3\""));
  EXPECT_TRUE(has(mark(svg, "s0-1"), ">2</text>"));
  EXPECT_TRUE(has(mark(svg, "s0-2"), ">2</text>"));
  for (const char* id : {"m2-1", "m2-2", "m9-1", "m9-2"}) {
    EXPECT_TRUE(has(mark(svg, id), "<g class=\"mark gone\"")) << id;
    EXPECT_TRUE(has(mark(svg, id), " display=\"none\">")) << id;
  }
}

TEST(MapSvgStacks, TheCentreIsDrawnBeneathTheMarks) {
  const std::string svg =
      map_svg(picture({element(9, 1, 16500, 16200), element(9, 2, 16501, 16201)}));
  const size_t centre = svg.find("id=\"centre\""), marks = svg.find("<g class=\"marks\"");
  ASSERT_NE(std::string::npos, centre);
  EXPECT_LT(centre, marks);
}

// Six places in a box of 1 unit east by 0.5 north, and one 100 units east:
// the plot, shortened to 504 pixels, fits the six at 744 pixels a unit
// around (420, 328); the seventh has an inset, 800 wide below the plot.
SceneryPicture far_one() {
  return picture(
      {element(1, 1, 16500, 16200), element(1, 2, 16500.5, 16200), element(1, 3, 16500, 16201),
       element(1, 4, 16500.5, 16201), element(1, 5, 16500.25, 16200.5),
       element(1, 6, 16500.25, 16200.25), element(7, 1, 16500, 16300)},
      16500.25, 16200.5);
}

TEST(MapSvgInsets, AFarGroupHasAnInsetWithItsDirectionDistanceAndScale) {
  const std::string svg = map_svg(far_one());
  EXPECT_TRUE(has(mark(svg, "m1-1"), "transform=\"translate(48.00 514.00)\">"));
  EXPECT_TRUE(has(mark(svg, "m1-4"), "transform=\"translate(792.00 142.00)\">"));
  EXPECT_TRUE(has(svg, "id=\"centre\" transform=\"translate(420.00 328.00)\""));
  EXPECT_TRUE(has(svg, "<rect x=\"20.00\" y=\"76.00\" width=\"800.00\" height=\"504.00\""));
  // The inset from (20, 592), 800 by 188; its marks between a title line
  // and a scale line, 148 high from y 612; one place taken as one unit
  // across, 13 pixels kept free: min(774, 122) = 122 pixels a unit.
  const size_t inset = svg.find("<g class=\"inset\" id=\"inset-1\">");
  ASSERT_NE(std::string::npos, inset);
  const std::string panel = svg.substr(inset, svg.find("<g id=\"legend\">") - inset);
  EXPECT_TRUE(has(panel, "<rect x=\"20.00\" y=\"592.00\" width=\"800.00\" height=\"188.00\""));
  EXPECT_TRUE(has(panel, "<title>1 element, 99.5 units east of the plot's middle</title>"));
  EXPECT_TRUE(has(panel, ">1 element, 99.5 units E</text>"));
  EXPECT_TRUE(has(mark(panel, "m7-1"), "transform=\"translate(420.00 686.00)\">"));
  // Its scale: the largest 1, 2 or 5 of a power of ten within a third of
  // its width, 266.67 pixels: 2 units, 244 pixels.
  EXPECT_TRUE(has(panel, "<path d=\"M28.00,768.00V772.00H272.00V768.00\""));
  EXPECT_TRUE(has(panel, ">2 units</text>"));
  // The far mark is drawn in the inset only, the centre in the plot only.
  EXPECT_EQ(svg.find("id=\"m7-1\""), svg.rfind("id=\"m7-1\""));
  EXPECT_FALSE(has(panel, "centre (from the header)"));
  // The plot's scale: 0.2 units, 148.8 pixels.
  EXPECT_TRUE(has(svg, ">Scale of the plot</text>"));
  EXPECT_TRUE(has(svg, ">0.2 units of north and east</text>"));
}

TEST(MapSvgInsets, ACentreFarFromEveryElementHasAnInsetOfItsOwn) {
  SceneryPicture p = far_one();
  p.elements.pop_back();
  p.centre_north = 14000;
  const std::string svg = map_svg(p);
  // In the plot it is hidden, for the page's script: 2500.25 * 744 below.
  EXPECT_TRUE(
      has(svg, "id=\"centre\" transform=\"translate(420.00 1860514.00)\" display=\"none\">"));
  const size_t inset = svg.find("<g class=\"inset\" id=\"inset-1\">");
  ASSERT_NE(std::string::npos, inset);
  EXPECT_TRUE(has(svg.substr(inset), ">the centre, 2500 units S</text>"));
  EXPECT_TRUE(has(svg.substr(inset),
                  "<g transform=\"translate(420.00 686.00)\"><title>centre (from the header): "
                  "N:14000.0000 E:16200.5000</title>"));
}

}  // namespace
}  // namespace vek::map_test
