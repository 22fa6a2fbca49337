// Marks too close to tell apart gathered into stacks.
#include "map/stacks.h"

#include <gtest/gtest.h>

#include <vector>

namespace vek {
namespace {

using Stacks = std::vector<std::vector<size_t>>;

TEST(Stacks, EachPointJoinsTheFirstLeaderCloserThanTheSpacing) {
  const std::vector<PagePoint> points = {
      {0, 0},        // 0 leads
      {9.99, 0},     // 1: 9.99 across from 0
      {10, 0},       // 2: 10 across from 0 is apart: leads
      {15, 5},       // 3: 15 from 0, 5 and 5 from 2
      {5, -9},       // 4: near 0 and 2 alike: 0 came first
      {-0.5, -0.5},  // 5: in the square left of and above 0's
      {19.99, 0},    // 6: near 2 though 19.99 from 0, whose stack 1 is in
      {100, 100},    // 7: alone
  };
  EXPECT_EQ((Stacks{{0, 1, 4, 5}, {2, 3, 6}, {7}}), gather_stacks(points, 10));
}

TEST(Stacks, LeadersStandASpacingApartAcrossOrDown) {
  // Diagonal neighbours 7 across and 7 down: closer than 10 both ways.
  EXPECT_EQ((Stacks{{0, 1}}), gather_stacks({{0, 0}, {7, 7}}, 10));
  // 10 down and 1 across: apart.
  EXPECT_EQ((Stacks{{0}, {1}}), gather_stacks({{0, 0}, {1, 10}}, 10));
  // One place for all.
  EXPECT_EQ((Stacks{{0, 1, 2}}), gather_stacks({{3, 3}, {3, 3}, {3, 3}}, 10));
  EXPECT_EQ(Stacks{}, gather_stacks({}, 10));
}

}  // namespace
}  // namespace vek
