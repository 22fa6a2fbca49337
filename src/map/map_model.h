// What a map of a scenery draws: its elements with their place, range and
// colour, and the scenery's centre. Built from a scenery file's bytes by
// read_picture (picture_reader.h); drawn by map_svg (map_svg.h).
#ifndef VEK_MAP_MAP_MODEL_H_
#define VEK_MAP_MAP_MODEL_H_

#include <string>
#include <vector>

#include "common/bytes.h"

namespace vek {

struct MapElement {
  int type = 0;    // element type 1..9
  int number = 0;  // 1.. within its type, in file order
  int range = 0;
  double north = 0, east = 0;
  int colour = -1;       // day colour 0..15; -1: none (or not known)
  bool altered = false;  // holds the altered mark
  Bytes record;          // the element's bytes, to pair a run's output with its source
  std::string inventory;  // its line of the inventory, as "report" writes it
  // Told by the one who makes the map, for the page's details: what
  // changed against the element it is paired with, item by item, and
  // what a radio station, beacon or ILS holds.
  std::vector<std::string> changes;
  std::string station;
};

struct SceneryPicture {
  std::string name;  // shown in the title, as the user gave it
  double centre_north = 0, centre_east = 0;
  std::vector<MapElement> elements;  // type by type, each in number order
};

}  // namespace vek
#endif  // VEK_MAP_MAP_MODEL_H_
