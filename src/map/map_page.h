// The map of a scenery as one self-contained HTML page: the SVG map
// inline, the facts of its elements, and a small script of its own that
// zooms, pans, finds and tells; nothing loaded from anywhere. Without
// scripts the page shows the map as it stands.
#ifndef VEK_MAP_MAP_PAGE_H_
#define VEK_MAP_MAP_PAGE_H_

#include <string>

#include "map/map_model.h"

namespace vek {

std::string map_page(const SceneryPicture& picture);

// The page of a run's output `after` against its source `before`.
std::string map_page(const SceneryPicture& before, const SceneryPicture& after);

}  // namespace vek
#endif  // VEK_MAP_MAP_PAGE_H_
