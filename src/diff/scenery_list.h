// `vek --list`: what the inventory of "report" shows of a scenery, as its
// own lines or as JSON ("vek-list/2").
#ifndef VEK_DIFF_SCENERY_LIST_H_
#define VEK_DIFF_SCENERY_LIST_H_

#include <string>
#include <string_view>

#include "diff/json_writer.h"
#include "diff/listing.h"

namespace vek {

// The inventory's lines of the report, from the centre lines to the total,
// each ended by a line feed; a radio station, beacon or ILS followed by its
// station line, which begins with kStationLinePrefix.
std::string list_text(const Listing& listing);

// The inventory as one JSON object; `name` is the file's name as given.
std::string list_json(const Listing& listing, std::string_view name);

inline constexpr std::string_view kStationLinePrefix = "      = ";

// "com station: frequency 118.30; ...": what a radio station, beacon or
// ILS holds, or "" for any other element.
std::string station_line(const ListedElement& element);

// The inventory line of one element, as the report shows it.
std::string inventory_line(const ListedElement& element);

// One element as the inventory reads it, as a one-line JSON object.
void write_element_json(JsonWriter& json, const ListedElement& element);

}  // namespace vek
#endif  // VEK_DIFF_SCENERY_LIST_H_
