// The plot fitted to the bulk of the places, and the far groups in insets.
#include "map/plot_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vek {
namespace {

using Members = std::vector<size_t>;

// Six places in a box of 1 unit east by 0.5 north around the median N
// 16500.25 E 16200.5, each at most 0.5 from it.
std::vector<Place> bulk() {
  return {{16500, 16200},   {16500.5, 16200},    {16500, 16201},
          {16500.5, 16201}, {16500.25, 16200.5}, {16500.25, 16200.25}};
}

std::vector<Place> with(std::vector<Place> places, const std::vector<Place>& more) {
  places.insert(places.end(), more.begin(), more.end());
  return places;
}

void expect_frame(const Frame& f, double x0, double y0, double north, double east, double scale) {
  EXPECT_DOUBLE_EQ(x0, f.x0);
  EXPECT_DOUBLE_EQ(y0, f.y0);
  EXPECT_DOUBLE_EQ(north, f.mid_north);
  EXPECT_DOUBLE_EQ(east, f.mid_east);
  EXPECT_NEAR(scale, f.scale, scale * 1e-9);
}

// The short plot is 800 by 504 pixels from (20, 76), 28 kept free at each
// edge: 744 by 448 for the bulk, centred at (420, 328).
TEST(PlotLayout, AFarPlaceGoesIntoAnInsetAndThePlotFitsTheBulk) {
  const PlotLayout layout = lay_out_plot(with(bulk(), {{16500, 16300}}), {16500.25, 16200.5}, 10);
  EXPECT_DOUBLE_EQ(504, layout.plot.box.height);
  // min(744 / 1, 448 / 0.5) = 744 pixels a unit.
  expect_frame(layout.plot.frame, 420, 328, 16500.25, 16200.5, 744);
  EXPECT_EQ((Members{0, 1, 2, 3, 4, 5}), layout.plot.members);
  EXPECT_TRUE(layout.plot.centre);
  // Everything: 100 units across, 744 / 100 = 7.44 pixels a unit.
  expect_frame(layout.all, 420, 328, 16500.25, 16250, 7.44);

  ASSERT_EQ(1u, layout.insets.size());
  const Panel& inset = layout.insets[0];
  EXPECT_EQ((Members{6}), inset.members);
  EXPECT_FALSE(inset.centre);
  // The row below the plot, 800 wide; its marks between a title line of 20
  // and a scale line of 20: 148 high from y 612. One place: taken as one
  // unit across, min(800 - 20, 148 - 20) = 128 pixels a unit.
  EXPECT_DOUBLE_EQ(592, inset.box.top);
  EXPECT_DOUBLE_EQ(800, inset.box.width);
  expect_frame(inset.frame, 420, 686, 16500, 16300, 128);
  // From the plot's middle: 99.5 east and 0.25 south.
  EXPECT_NEAR(99.500314, inset.distance, 1e-6);
  EXPECT_EQ("east", inset.direction);
}

TEST(PlotLayout, WithoutAGapWorthAnInsetThePlotFitsEverything) {
  const struct {
    const char* name;
    std::vector<Place> places;
  } cases[] = {
      // 1.5 from the median: not beyond four times the bulk's reach of 0.5.
      {"near", with(bulk(), {{16500, 16202}})},
      // Three far places of nine: more than a quarter.
      {"too many far", with({{16500, 16200},
                             {16500.5, 16201},
                             {16500, 16201},
                             {16500.5, 16200},
                             {16500.25, 16200.5},
                             {16500.25, 16200.25}},
                            {{16500, 16300}, {16500, 16301}, {16500, 16302}})},
      // The bulk on one point: nothing in it to draw larger.
      {"flat bulk", {{16500, 16200}, {16500, 16200}, {16500, 16200}, {16500, 16300}}},
      // Beyond the gap, but the bulk would not be drawn four times larger:
      // 2.4 units north of a bulk 1 unit across.
      {"small gain", with(bulk(), {{16502.4, 16200.5}})},
      {"three places", {{16500, 16200}, {16500, 16200.5}, {16500, 16300}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PlotLayout layout = lay_out_plot(c.places, c.places.front(), 10);
    EXPECT_TRUE(layout.insets.empty());
    EXPECT_DOUBLE_EQ(704, layout.plot.box.height);
    EXPECT_EQ(c.places.size(), layout.plot.members.size());
    EXPECT_TRUE(layout.plot.centre);
    EXPECT_EQ(layout.all.scale, layout.plot.frame.scale);
  }
}

TEST(PlotLayout, TheCentreIsInTheBulkUnlessItSpoilsTheGain) {
  // 0.6 units off: drawn in the plot, whose frame takes it in.
  const PlotLayout near = lay_out_plot(with(bulk(), {{16500, 16300}}), {16500.25, 16201.6}, 10);
  EXPECT_TRUE(near.plot.centre);
  // Bulk and centre: east 16200..16201.6, 744 / 1.6 = 465 pixels a unit.
  expect_frame(near.plot.frame, 420, 328, 16500.25, 16200.8, 465);
  // 2,500 units south, with no element there: an inset of its own.
  const PlotLayout far = lay_out_plot(bulk(), {14000, 16200.5}, 10);
  EXPECT_FALSE(far.plot.centre);
  expect_frame(far.plot.frame, 420, 328, 16500.25, 16200.5, 744);
  ASSERT_EQ(1u, far.insets.size());
  EXPECT_TRUE(far.insets[0].centre);
  EXPECT_EQ(Members{}, far.insets[0].members);
  EXPECT_EQ("south", far.insets[0].direction);
  EXPECT_DOUBLE_EQ(2500.25, far.insets[0].distance);
}

TEST(PlotLayout, FarPlacesNearEachOtherShareAnInsetAndFourAtMost) {
  // Twenty bulk places, then five far groups: places near each other
  // against their distance from the bulk share one.
  std::vector<Place> places;
  for (int i = 0; i < 20; ++i) places.push_back({16500 + (i % 4) * 0.25, 16200 + (i / 4) * 0.25});
  places.push_back({16500, 17000});  // 20: 1,000 east
  places.push_back({16510, 17010});  // 21: 10 from it, beside
  places.push_back({15000, 16200});  // 22: 1,500 south
  places.push_back({18500, 16200});  // 23: 2,000 north
  places.push_back({18500, 17200});  // 24: north, 1,000 east of 23
  places.push_back({16500, 13000});  // 25: 3,200 west
  const PlotLayout layout = lay_out_plot(places, {16500.375, 16200.5}, 10);
  ASSERT_EQ(4u, layout.insets.size());
  // Five groups: the closest two, 23 and 24 1,000 apart, merged (east and
  // south are 1,500 apart); nearest first. The merged group's middle is
  // N 18500 E 16700: 1999.625 north and 499.5 east of the plot's.
  EXPECT_EQ((Members{20, 21}), layout.insets[0].members);
  EXPECT_EQ("east", layout.insets[0].direction);
  EXPECT_EQ((Members{22}), layout.insets[1].members);
  EXPECT_EQ((Members{23, 24}), layout.insets[2].members);
  EXPECT_EQ("north-north-east", layout.insets[2].direction);
  EXPECT_EQ((Members{25}), layout.insets[3].members);
  // 4 across, 12 between: (800 - 36) / 4 = 191 wide each.
  EXPECT_DOUBLE_EQ(191, layout.insets[1].box.width);
  EXPECT_DOUBLE_EQ(20 + 191 + 12, layout.insets[1].box.left);
}

}  // namespace
}  // namespace vek
