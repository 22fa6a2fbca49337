// The built-in colour table: for each colour 0..15 its name, and the dusk
// and night colour that go with it as a day colour.
#ifndef VEK_SCENERY_COLOUR_TABLE_H_
#define VEK_SCENERY_COLOUR_TABLE_H_

#include <array>
#include <string_view>

namespace vek {

inline constexpr int kColourCount = 16;

struct ColourRow {
  std::string_view name;
  int dusk;
  int night;
};

// Index: the colour number.
inline constexpr std::array<ColourRow, kColourCount> kColourTable = {{
    {"Black", 13, 0},
    {"Dark Green", 8, 10},
    {"Dark blue", 2, 10},
    {"Light blue", 6, 2},
    {"Orange", 12, 8},
    {"Light Grey", 10, 0},
    {"Royal blue", 2, 2},
    {"Sky blue", 6, 2},
    {"Khaki", 10, 0},
    {"Yellow", 13, 8},
    {"Dark Grey", 10, 0},
    {"Light Green", 1, 8},
    {"Red", 4, 5},
    {"Gold", 5, 10},
    {"White*", 14, 10},
    {"White", 14, 5},
}};

}  // namespace vek
#endif  // VEK_SCENERY_COLOUR_TABLE_H_
