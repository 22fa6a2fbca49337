// Marks too close to be told apart gathered into stacks, so that no mark
// of a picture lies over another: a stack is drawn as one badge with its
// count, at the place of its first mark.
#ifndef VEK_MAP_STACKS_H_
#define VEK_MAP_STACKS_H_

#include <cstddef>
#include <vector>

namespace vek {

struct PagePoint {
  double x = 0, y = 0;
};

// The points in their order, each put into the stack of the first earlier
// point that leads one and lies less than `spacing` away across and down,
// else leading a stack of its own. Leaders are thus at least `spacing`
// apart across or down. Each stack lists its points in order, its leader
// first; the stacks are in the order of their leaders. The page's script
// gathers its stacks the same way.
std::vector<std::vector<size_t>> gather_stacks(const std::vector<PagePoint>& points,
                                               double spacing);

}  // namespace vek
#endif  // VEK_MAP_STACKS_H_
