// The map of a scenery as one self-contained SVG document: a mark per
// element at its north and east (marks too close to tell apart gathered
// into a stack with its count), the centre, the insets of far groups, a
// scale bar, a legend.
#ifndef VEK_MAP_MAP_SVG_H_
#define VEK_MAP_MAP_SVG_H_

#include <string>

#include "map/map_model.h"
#include "map/map_plan.h"

namespace vek {

// The map of one scenery.
std::string map_svg(const SceneryPicture& picture);

// The map of a run's output `after`, with what the run changed against its
// source `before` marked: changed elements ringed, new ones ringed in
// another way, and elements only the source holds drawn faded.
std::string map_svg(const SceneryPicture& before, const SceneryPicture& after);

// The <svg> element of `plan`, without the XML declaration: the map as a
// page holds it.
std::string svg_element(const MapPlan& plan);

// The plan of the map of a scenery, or of a run's output against its
// source: on the least page (the page's, whose script zooms), or `grown`
// with the number of marks (a static picture's).
MapPlan plan_picture(const SceneryPicture& picture, bool grown = false);
MapPlan plan_run(const SceneryPicture& before, const SceneryPicture& after, bool grown = false);

}  // namespace vek
#endif  // VEK_MAP_MAP_SVG_H_
