// The texts of a map: what a mark's title says of its element, a stack's
// list of its elements, the numbers of the scale and of the insets.
#ifndef VEK_MAP_MAP_LABELS_H_
#define VEK_MAP_MAP_LABELS_H_

#include <string>
#include <string_view>
#include <vector>

#include "map/pairing.h"

namespace vek {

std::string_view class_name(int type);
bool has_colour_byte(int type);

// "polygon 12 changed: **** altered by VEK;  R: 100  N:... E:... Color: 5 (Light Grey)"
std::string element_title(const MapElement& e, MarkState state);

// "3 elements:" and the title of each, a line each.
std::string stack_title(const std::vector<Mark>& marks, const std::vector<size_t>& members);

// The name cut to `limit` bytes when longer: its first third and the
// rest of them from its end, an ellipsis between, never inside a
// character, so that names alike at one end are told apart by the other.
std::string shortened(std::string_view name, size_t limit);

// "VEK map of NAME", or of a run's output against its source "VEK map,
// before: SOURCE, after: OUTPUT", the names shortened.
std::string map_title(const SceneryPicture& shown, const SceneryPicture* source);

// A number in at most six significant digits ("0.2", "5000").
std::string number_text(double v);

// A distance in three significant digits ("3100", "12.5", "0.25").
std::string distance_text(double v);

// The largest of 1, 2 and 5 times a power of ten that `scale` (pixels a
// unit) draws at most `longest` pixels long.
double scale_unit(double scale, double longest);

// "1 unit", "0.2 units".
std::string units(double v);

}  // namespace vek
#endif  // VEK_MAP_MAP_LABELS_H_
