/*
 * Works out a map step by step, each from the one before: mark size from the number of marks,
 * panels from the elements' places, stacks from the points in each panel's frame.
 */
#include "map/map_plan.h"

#include <utility>

#include "map/mark_look.h"
#include "map/stacks.h"

namespace vek {

MapPlan plan_map(const SceneryPicture& shown, const SceneryPicture* source,
                 std::vector<Mark> marks, const Canvas& canvas) {
  MapPlan plan;
  plan.canvas = canvas;
  // Only addresses are kept, so both pictures must outlive the plan.
  plan.shown = &shown;
  plan.source = source;
  plan.marks = std::move(marks);
  plan.radius = mark_radius(plan.marks.size());
  plan.spacing = mark_spacing(plan.radius);
  std::vector<Place> places;
  places.reserve(plan.marks.size());
  for (const Mark& m : plan.marks) places.push_back({m.element->north, m.element->east});
  plan.layout =
      lay_out_plot(places, {shown.centre_north, shown.centre_east}, plan.spacing / 2, canvas);
  for (size_t p = 0; p < plan.panel_count(); ++p) {
    const Panel& panel = plan.panel(p);
    std::vector<PagePoint> points;
    points.reserve(panel.members.size());
    for (size_t i : panel.members)
      points.push_back({panel.frame.x(places[i].east), panel.frame.y(places[i].north)});
    std::vector<std::vector<size_t>> stacks = gather_stacks(points, plan.spacing);
    for (auto& stack : stacks) {
      // gather_stacks numbers the points within this panel; this turns them into indexes into
      // `marks`. With members {4, 9}, 1 becomes 9.
      for (size_t& i : stack) i = panel.members[i];
    }
    plan.stacks.push_back(std::move(stacks));
  }
  return plan;
}

}  // namespace vek
