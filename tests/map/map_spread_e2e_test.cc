// The real binary's map of a scenery with a dense bulk and far groups
// (spread_scenery.h): every element drawn or counted in a stack, the far
// groups in insets, the centre beneath the marks; and the page of -o
// FILE.html, small enough for the largest scenery.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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
const std::string kStacks = "//*[local-name()='g' and @class='stack']";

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
  EXPECT_EQ("VEK map of OUT.BGL, the output of a run from SRC.BGL",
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

  // The bulk, 0.6 by 0.6 units around the centre, fills 448 of the
  // shortened plot's 504 pixels: 746.67 pixels a unit, the centre at the
  // plot's middle (420, 328). The new building under it is in a stack
  // ringed as new, drawn over the cross, whose arms show beside it.
  const std::vector<std::string> centre = xpath_values(svg, "//*[@id='centre']/@transform");
  ASSERT_EQ(1u, centre.size());
  const auto [cx, cy] = place(centre[0]);
  EXPECT_NEAR(420, cx, 0.01);
  EXPECT_NEAR(328, cy, 0.01);
  const std::string holder = kStacks + "[contains(*[local-name()='title'], '\nbuilding 167 new:')]";
  ASSERT_EQ("1", xpath(svg, "count(" + holder + ")"));
  const auto [sx, sy] = place(xpath_values(svg, holder + "/@transform").at(0));
  EXPECT_LT(std::max(std::abs(sx - cx), std::abs(sy - cy)), 19);
  const auto png = folder / "RUN.PNG";
  ASSERT_EQ(0, render(svg, png).status);
  const int x = static_cast<int>(sx), y = static_cast<int>(sy);
  const std::vector<Pixel> pixels = png_pixels(png, {{x - 8, y}, {x, y + 5}, {420 + 11, 328}});
  EXPECT_EQ((Pixel{0, 148, 212, 255}), pixels[0]);  // the new ring
  EXPECT_EQ((Pixel{43, 43, 43, 255}), pixels[1]);   // the badge
  EXPECT_EQ((Pixel{0, 0, 0, 255}), pixels[2]);      // an arm of the cross
}

TEST(MapSpread, AnHtmlNameGetsThePageWithTheSameMapInline) {
  TempFolder folder;
  folder.write("SRC.BGL", spread_source());
  folder.write("OUT.BGL", spread_output());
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
