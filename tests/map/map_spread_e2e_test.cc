// The real binary's map of a scenery with a dense bulk and far groups
// (spread_scenery.h): every element drawn or counted in a stack, the far
// groups in insets, the centre beneath the marks; and the page of -o
// FILE.html, small enough for the largest scenery.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "e2e/run_binary.h"
#include "map/spread_scenery.h"
#include "map/svg_tools.h"

namespace vek::map_test {
namespace {
using e2e::Outcome;
using e2e::TempFolder;

const std::string kMarks = "//*[local-name()='g' and contains(concat(' ', @class, ' '), ' mark ')]";
const std::string kStacks =
    "//*[local-name()='g' and contains(concat(' ', @class, ' '), ' stack ')]";

Outcome vek(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return e2e::run_program(VEK_BINARY, folder.path(), arguments);
}

std::array<double, 2> place(const std::string& transform) {
  std::array<double, 2> p{-1, -1};
  if (std::sscanf(transform.c_str(), "translate(%lf %lf)", &p[0], &p[1]) != 2) {
    ADD_FAILURE() << "not a translation: " << transform;
  }
  return p;
}

TEST(MapSpread, EveryElementIsAMarkOrCountedInAStackAndFarGroupsHaveInsets) {
  TempFolder folder;
  folder.write("SRC.BGL", spread_source());
  folder.write("OUT.BGL", spread_output());
  const Outcome o = vek(folder, {"--map", "SRC.BGL", "--after", "OUT.BGL", "-o", "RUN.SVG"});
  ASSERT_EQ(0, o.status) << o.errors;
  const auto svg = folder / "RUN.SVG";
  ASSERT_EQ("", xml_errors(svg));
  EXPECT_EQ("VEK map, before: SRC.BGL, after: OUT.BGL",
            xpath(svg, "string(/*/*[local-name()='title'])"));
  EXPECT_EQ("1593", xpath(svg, "count(" + kMarks + ")"));
  const std::vector<std::string> ids = xpath_values(svg, kMarks + "/@id");
  EXPECT_EQ(1593u, std::set<std::string>(ids.begin(), ids.end()).size());
  // Each mark shown, or hidden in a stack that counts it: in the plot
  // and in each inset, the shown marks and the counts of the stacks add
  // up to the marks there.
  for (const std::string panel : {"plot", "inset-1", "inset-2", "inset-3"}) {
    SCOPED_TRACE(panel);
    const std::string in = "//*[@id='" + panel + "']";
    const int all = std::stoi(xpath(svg, "count(" + in + kMarks + ")"));
    const int shown = std::stoi(xpath(svg, "count(" + in + kMarks + "[not(@display)])"));
    const int stacked = std::stoi(xpath(svg, "sum(" + in + kStacks + "/*[local-name()='text'])"));
    EXPECT_EQ(all, shown + stacked);
    EXPECT_EQ(std::to_string(all - shown),
              xpath(svg, "count(" + in + kMarks + "[@display='none'])"));
  }
  // The far groups, nearest first: 20 radio elements 2,500 units south,
  // 60 library objects 3,000 east, 12 gates north-east (N 19002.75
  // E 19497.25 at their middle: 2502.75 north, 3297.25 east).
  const struct {
    const char* id;
    const char* marks;
    const char* title;
  } insets[] = {
      {"inset-1", "20", "20 elements, 2500 units S"},
      {"inset-2", "60", "60 elements, 3000 units E"},
      {"inset-3", "12", "12 elements, 4140 units NE"},
  };
  for (const auto& inset : insets) {
    const std::string in = std::string("//*[@id='") + inset.id + "']";
    EXPECT_EQ(inset.marks, xpath(svg, "count(" + in + kMarks + ")")) << inset.id;
    EXPECT_EQ(inset.title,
              xpath(svg, "string(" + in + "/*[local-name()='g']/*[local-name()='text'])"));
  }
  EXPECT_EQ("1", xpath(svg, "count(//*[@id='inset-2']" + kMarks + "[@id='m9-169'])"));
  EXPECT_EQ("0", xpath(svg, "count(//*[@class='inset'][4])"));

  // 1,593 marks, 19 pixels apart, grow the plot 2.925 times across and
  // down (the square root of 6 x 1593 x 19 x 19 / (800 x 504)): the page is
  // 2660.27 by 2155.44 pixels, the shortened plot 2340.27 by 1474.37, and
  // the centre at its middle (1190.14, 813.19). At most half of the marks
  // sit in stacks.
  EXPECT_EQ("2660.27", xpath(svg, "string(/*/@width)"));
  EXPECT_EQ("2155.44", xpath(svg, "string(/*/@height)"));
  const std::vector<std::string> centre = xpath_values(svg, "//*[@id='centre']/@transform");
  ASSERT_EQ(1u, centre.size());
  const auto [cx, cy] = place(centre[0]);
  EXPECT_NEAR(1190.14, cx, 0.01);
  EXPECT_NEAR(813.19, cy, 0.01);
  EXPECT_LE(std::stoi(xpath(svg, "count(" + kMarks + "[@display='none'])")), 1593 / 2);
  // The new building at the centre is a mark ringed as new, drawn over the
  // cross, whose arms show beside it.
  const std::string building = "//*[@id='m9-167']";
  ASSERT_EQ("mark new", xpath(svg, "string(" + building + "/@class)"));
  EXPECT_EQ("0", xpath(svg, "count(" + building + "[@display])"));
  const auto [sx, sy] = place(xpath_values(svg, building + "/@transform").at(0));
  EXPECT_LT(std::max(std::abs(sx - cx), std::abs(sy - cy)), 19);
  const auto png = folder / "RUN.PNG";
  ASSERT_EQ(0, render(svg, png).status);
  // The ring, dashed, 3.5 + 4.5 pixels out: blue at some of 16 points
  // around it.
  std::vector<std::array<int, 2>> points = {{static_cast<int>(cx) + 11, static_cast<int>(cy)}};
  for (int k = 0; k < 16; ++k) {
    const double angle = k * std::numbers::pi / 8;
    points.push_back({static_cast<int>(std::lround(sx + 8 * std::cos(angle))),
                      static_cast<int>(std::lround(sy + 8 * std::sin(angle)))});
  }
  const std::vector<Pixel> pixels = png_pixels(png, points);
  EXPECT_EQ((Pixel{0, 0, 0, 255}), pixels[0]);  // an arm of the cross
  int blue = 0;
  for (size_t k = 1; k < pixels.size(); ++k) blue += pixels[k] == Pixel{0, 148, 212, 255};
  EXPECT_GE(blue, 3);
}

// The marks or the stacks of an SVG as drawn: their classes, whether they
// are hidden, their titles.
struct Drawn {
  std::string classes, title;
  bool hidden = false;
};
std::vector<Drawn> drawn(const std::string& svg, const std::string& kind) {
  std::vector<Drawn> all;
  const std::string open = "<g class=\"" + kind;
  for (size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const size_t classes_end = svg.find('"', at + 10);
    const size_t tag_end = svg.find('>', at);
    const size_t title = svg.find("<title>", tag_end);
    Drawn d;
    d.classes = ' ';
    d.classes.append(svg, at + 10, classes_end - at - 10).append(" ");
    if (d.classes.rfind(" " + kind + " ", 0) != 0) continue;
    d.hidden = svg.substr(at, tag_end - at).find("display=\"none\"") != std::string::npos;
    d.title = svg.substr(title + 7, svg.find("</title>", title) - title - 7);
    all.push_back(d);
  }
  return all;
}

// Every changed, new and only-in-the-source element of the large run is a
// mark with its ring, or in a stack that carries its state, both ways round.
TEST(MapSpread, EveryElementThatDiffersIsSeenAsARingOrAStateOfItsStack) {
  TempFolder folder;
  folder.write("SRC.BGL", spread_source());
  folder.write("OUT.BGL", spread_output());
  for (const char* name : {"RUN.SVG", "RUN.HTML"}) {
    ASSERT_EQ(0, vek(folder, {"--map", "SRC.BGL", "--after", "OUT.BGL", "-o", name}).status);
  }
  for (const char* name : {"BACK.SVG", "BACK.HTML"}) {
    ASSERT_EQ(0, vek(folder, {"--map", "OUT.BGL", "--after", "SRC.BGL", "-o", name}).status);
  }
  // Ten polygons of another range; 93 elements only in OUT.BGL. The page's
  // picture, on the least page, stacks many of them.
  const struct {
    const char* name;
    int changed, added, gone;
  } cases[] = {{"RUN.SVG", 10, 93, 0},
               {"BACK.SVG", 10, 0, 93},
               {"RUN.HTML", 10, 93, 0},
               {"BACK.HTML", 10, 0, 93}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string svg = folder.read(c.name).value_or("");
    const std::vector<Drawn> stacks = drawn(svg, "stack");
    int counts[3] = {0, 0, 0}, seen = 0, in_stacks = 0;
    const char* const states[3] = {" changed ", " new ", " gone "};
    for (const Drawn& m : drawn(svg, "mark")) {
      for (int k = 0; k < 3; ++k) {
        if (m.classes.find(states[k]) == std::string::npos) continue;
        ++counts[k];
        bool found = !m.hidden;
        for (const Drawn& s : stacks) {
          if (found) break;
          found = s.title.find("\n" + m.title) != std::string::npos &&
                  s.classes.find(states[k]) != std::string::npos;
          in_stacks += found;
        }
        seen += found;
        EXPECT_TRUE(found) << m.title;
      }
    }
    EXPECT_EQ(c.changed, counts[0]);
    EXPECT_EQ(c.added, counts[1]);
    EXPECT_EQ(c.gone, counts[2]);
    EXPECT_EQ(c.changed + c.added + c.gone, seen);
    if (std::string(c.name).ends_with(".HTML")) {
      EXPECT_GT(in_stacks, 20);
    }
  }
}

// The page holds the picture of the least page, which its script zooms:
// the same as the SVG of a scenery of few marks; of a large one, smaller.
TEST(MapSpread, AnHtmlNameGetsThePageWithTheSameMapInline) {
  TempFolder folder;
  folder.write("SRC.BGL", small_source());
  folder.write("OUT.BGL", small_output());
  folder.write("LARGE.BGL", spread_output());
  ASSERT_EQ(0, vek(folder, {"--map", "LARGE.BGL", "-o", "LARGE.HTML"}).status);
  EXPECT_NE(std::string::npos,
            folder.read("LARGE.HTML").value_or("").find("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                                      "version=\"1.1\" width=\"1120.00\" "
                                                      "height=\"800.00\""));
  ASSERT_EQ(0, vek(folder, {"--map", "SRC.BGL", "--after", "OUT.BGL", "-o", "RUN.SVG"}).status);
  for (const char* name : {"RUN.HTML", "run.htm"}) {
    SCOPED_TRACE(name);
    const Outcome o = vek(folder, {"--map", "SRC.BGL", "--after", "OUT.BGL", "-o", name});
    ASSERT_EQ(0, o.status) << o.errors;
    EXPECT_EQ("", o.console);
    EXPECT_EQ("", o.errors);
    const std::string page = folder.read(name).value_or("");
    EXPECT_EQ(0u, page.find("<!DOCTYPE html>\n"));
    std::string svg = folder.read("RUN.SVG").value_or("");
    svg.erase(0, svg.find('\n') + 1);  // the XML declaration
    // In the page the picture is drawn from its top left corner.
    svg.insert(svg.find(" font-family="), " preserveAspectRatio=\"xMinYMin meet\"");
    EXPECT_NE(std::string::npos, page.find("<div id=\"map\">\n" + svg + "</div>"));
  }
}

TEST(MapSpread, ThePageOfTheLargestRunStaysUnderTwoMegabytes) {
  TempFolder folder;
  ASSERT_EQ(0,
            e2e::run_program(VEK_WRITE_WORKLOAD, folder.path(), {folder.path().string()}).status);
  ASSERT_EQ(0, vek(folder, {"BIG"}).status);
  const Outcome o = vek(folder, {"--map", "SRC.BGL", "--after", "OUT1.BGL", "-o", "BIG.HTML"});
  ASSERT_EQ(0, o.status) << o.errors;
  const size_t size = folder.read("BIG.HTML").value_or("").size();
  EXPECT_GT(size, 100000u);
  EXPECT_LT(size, 2000000u);
}

}  // namespace
}  // namespace vek::map_test
