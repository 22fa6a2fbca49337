#include "map/stacks.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace vek {

std::vector<std::vector<size_t>> gather_stacks(const std::vector<PagePoint>& points,
                                               double spacing) {
  // Leaders by the square of `spacing` they lie in: a point's leader is in
  // its own square or one of the eight around it.
  auto cell = [&](double v) { return static_cast<int64_t>(std::floor(v / spacing)); };
  auto key = [](int64_t cx, int64_t cy) { return (cx << 32) ^ (cy & 0xFFFFFFFF); };
  std::unordered_map<int64_t, std::vector<size_t>> leaders;  // square -> stack indexes
  std::vector<std::vector<size_t>> stacks;
  for (size_t i = 0; i < points.size(); ++i) {
    const PagePoint& p = points[i];
    const int64_t cx = cell(p.x), cy = cell(p.y);
    size_t found = stacks.size();
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const auto square = leaders.find(key(cx + dx, cy + dy));
        if (square == leaders.end()) continue;
        for (size_t s : square->second) {
          if (s >= found) break;
          const PagePoint& l = points[stacks[s].front()];
          if (std::abs(l.x - p.x) < spacing && std::abs(l.y - p.y) < spacing) found = s;
        }
      }
    }
    if (found == stacks.size()) {
      leaders[key(cx, cy)].push_back(stacks.size());
      stacks.push_back({i});
    } else {
      stacks[found].push_back(i);
    }
  }
  return stacks;
}

}  // namespace vek
