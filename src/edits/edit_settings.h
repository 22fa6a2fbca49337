// The settings that the edits read: the colours, the colour maps, the find
// criterion and the taxiway dot spacing.
#ifndef VEK_EDITS_EDIT_SETTINGS_H_
#define VEK_EDITS_EDIT_SETTINGS_H_

#include <array>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/setting_names.h"
#include "scenery/colour_table.h"
#include "scenery/element_outcome.h"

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

// What an edit did: to the elements, and to the settings it changes as it
// works (the find option stripped of its blanks, the colours of an element
// chosen by its range, a dot spacing put right). The run applies them.
struct EditOutcome {
  ElementOutcome elements;
  EditSettings settings;                  // the settings as the edit left them
  std::vector<std::string_view> changed;  // those that differ from the ones it was given
};

// The names of the settings that differ between `before` and `after`.
inline std::vector<std::string_view> changed_settings(const EditSettings& before,
                                                      const EditSettings& after) {
  std::vector<std::string_view> changed;
  if (after.find_option != before.find_option) changed.push_back(kFindSetting);
  if (after.day != before.day) changed.push_back(kDaySetting);
  if (after.dusk != before.dusk) changed.push_back(kDuskSetting);
  if (after.nite != before.nite) changed.push_back(kNiteSetting);
  if (after.dots != before.dots) changed.push_back(kDotsSetting);
  return changed;
}

}  // namespace vek
#endif  // VEK_EDITS_EDIT_SETTINGS_H_
