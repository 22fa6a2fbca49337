// Small hand-made pictures for the tests of the map's SVG and page, and
// the pieces of their text the tests look at.
#ifndef VEK_TESTS_MAP_MAP_FIXTURES_H_
#define VEK_TESTS_MAP_MAP_FIXTURES_H_

#include <string>
#include <utility>
#include <vector>

#include "map/map_model.h"

namespace vek::map_test {

inline MapElement element(int type, int number, double north, double east, int colour = -1,
                          int range = 0, bool altered = false, Bytes record = "") {
  MapElement e;
  e.type = type;
  e.number = number;
  e.north = north;
  e.east = east;
  e.colour = colour;
  e.range = range;
  e.altered = altered;
  e.record = std::move(record);
  return e;
}

inline SceneryPicture picture(std::vector<MapElement> elements, double north = 16500,
                              double east = 16200, std::string name = "SRC.BGL") {
  SceneryPicture p;
  p.name = std::move(name);
  p.centre_north = north;
  p.centre_east = east;
  p.elements = std::move(elements);
  return p;
}

// The element of `id`, from its opening tag to the end of its first
// closing </g>: a mark or a stack.
inline std::string mark(const std::string& svg, const std::string& id) {
  const size_t at = svg.find("id=\"" + id + "\"");
  if (at == std::string::npos) return "";
  const size_t start = svg.rfind("<g ", at);
  return svg.substr(start, svg.find("</g>", at) + 4 - start);
}

inline bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace vek::map_test
#endif  // VEK_TESTS_MAP_MAP_FIXTURES_H_
