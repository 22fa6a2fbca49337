// The pieces the map's SVG is written from, shared by its parts.
#ifndef VEK_MAP_SVG_WRITING_H_
#define VEK_MAP_SVG_WRITING_H_

#include <array>
#include <string>
#include <string_view>

#include "map/map_plan.h"
#include "scenery/scenery_format.h"

namespace vek {

// A <text> element at (x, y), its body escaped.
std::string svg_text(double x, double y, std::string_view body, std::string_view attributes = "");

// The centre's cross at (x, y); with `id` titled with the header's values.
std::string centre_cross(double x, double y, const SceneryPicture* titled,
                         std::string_view id = "");

struct MarkCounts {
  std::array<int, kTypeCount + 1> all{}, changed{}, added{}, gone{};
};
MarkCounts count_marks(const std::vector<Mark>& marks);

// The legend column: types and their counts, marks, colours, the scale.
void write_legend(const MapPlan& plan, const MarkCounts& counts, std::string& out);

}  // namespace vek
#endif  // VEK_MAP_SVG_WRITING_H_
