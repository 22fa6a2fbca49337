// The settings that the edits read: the colours, the colour maps, the find
// criterion and the taxiway dot spacing.
#ifndef VEK_EDITS_EDIT_SETTINGS_H_
#define VEK_EDITS_EDIT_SETTINGS_H_

#include <array>
#include <string_view>

#include "common/bytes.h"
#include "common/setting_names.h"
#include "scenery/colour_table.h"

namespace vek {

// The dusk or night colour of each day colour 0..15, from the built-in table.
constexpr std::array<int, kColourCount> colour_map(int ColourRow::*column) {
  std::array<int, kColourCount> map{};
  for (size_t c = 0; c < map.size(); ++c) map[c] = kColourTable[c].*column;
  return map;
}
inline constexpr std::array<int, kColourCount> kDuskColours = colour_map(&ColourRow::dusk);
inline constexpr std::array<int, kColourCount> kNightColours = colour_map(&ColourRow::night);

struct EditSettings {
  int day = 0, dusk = 0, nite = 0;
  Bytes find_option;
  int find_value = 0;
  std::array<int, kColourCount> dusk_map = kDuskColours;
  std::array<int, kColourCount> night_map = kNightColours;
  int dots = 0;
};

}  // namespace vek
#endif  // VEK_EDITS_EDIT_SETTINGS_H_
