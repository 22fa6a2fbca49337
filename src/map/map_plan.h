// What a map draws and where, before any of it is written: the marks, the
// plot and the insets, and the stacks of each.
#ifndef VEK_MAP_MAP_PLAN_H_
#define VEK_MAP_MAP_PLAN_H_

#include <vector>

#include "map/map_model.h"
#include "map/pairing.h"
#include "map/plot_layout.h"

namespace vek {

struct MapPlan {
  const SceneryPicture* shown = nullptr;   // the scenery drawn (a run's output with a source)
  const SceneryPicture* source = nullptr;  // a run's source, or null
  std::vector<Mark> marks;
  double radius = 0;   // a mark's half size
  double spacing = 0;  // marks and stacks are at least this far apart across or down
  Canvas canvas;  // the page it is drawn on
  PlotLayout layout;
  // For the plot, then each inset: its members gathered into stacks (a
  // lone mark is a stack of one), as indexes into `marks`.
  std::vector<std::vector<std::vector<size_t>>> stacks;

  const Panel& panel(size_t i) const { return i == 0 ? layout.plot : layout.insets[i - 1]; }
  size_t panel_count() const { return 1 + layout.insets.size(); }
};

// The plan of the map of `shown` with `marks` of its elements (and of
// `source`'s where it is given), on `canvas`.
MapPlan plan_map(const SceneryPicture& shown, const SceneryPicture* source,
                 std::vector<Mark> marks, const Canvas& canvas = {});

}  // namespace vek
#endif  // VEK_MAP_MAP_PLAN_H_
