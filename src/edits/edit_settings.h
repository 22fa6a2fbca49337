// The settings that the edits read: the colours, the colour maps, the find
// criterion and the taxiway dot spacing.
#ifndef VEK_EDITS_EDIT_SETTINGS_H_
#define VEK_EDITS_EDIT_SETTINGS_H_

#include <array>
#include <string_view>

#include "common/bytes.h"

namespace vek {

// The settings by name, as outcomes and the command table name them.
inline constexpr std::string_view kDaySetting = "day";
inline constexpr std::string_view kDuskSetting = "dusk";
inline constexpr std::string_view kNiteSetting = "nite";
inline constexpr std::string_view kDuskMapSetting = "dusk map";
inline constexpr std::string_view kNightMapSetting = "night map";
inline constexpr std::string_view kFindSetting = "find";
inline constexpr std::string_view kDotsSetting = "dots";

inline constexpr int kColourCount = 16;

// The built-in dusk and night colour of each day colour 0..15.
inline constexpr std::array<int, kColourCount> kDuskColours = {13, 8, 2, 6, 12, 10, 2, 6,
                                                               10, 13, 10, 1, 4, 5, 14, 14};
inline constexpr std::array<int, kColourCount> kNightColours = {0, 10, 10, 2, 8, 0, 2, 2,
                                                                0, 8, 0, 8, 5, 10, 10, 5};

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
