// The fills of the map: one fixed colour for each of the 16 day colours of
// the colour table, and grey for elements without a colour.
#ifndef VEK_MAP_PALETTE_H_
#define VEK_MAP_PALETTE_H_

#include <array>
#include <string_view>

namespace vek {

struct PaletteColour {
  std::string_view name;  // the colour table's name
  std::string_view fill;  // an SVG colour, "#rrggbb"
};

inline constexpr std::array<PaletteColour, 16> kPalette = {{
    {"Black", "#000000"},
    {"Dark Green", "#1e6b2a"},
    {"Dark blue", "#1a237e"},
    {"Light blue", "#9ecbf0"},
    {"Orange", "#f28c1e"},
    {"Light Grey", "#c8c8c8"},
    {"Royal blue", "#3a5fd9"},
    {"Sky blue", "#74c7ec"},
    {"Khaki", "#c3b27a"},
    {"Yellow", "#f5e52a"},
    {"Dark Grey", "#5a5a5a"},
    {"Light Green", "#8fdc7c"},
    {"Red", "#d92b2b"},
    {"Gold", "#d4a017"},
    {"White*", "#f4f4ea"},
    {"White", "#ffffff"},
}};

// The fill of an element whose type has no colour.
inline constexpr std::string_view kNoColourFill = "#9a9a9a";

inline std::string_view fill_of(int colour) {
  return colour >= 0 && colour < 16 ? kPalette[static_cast<size_t>(colour)].fill : kNoColourFill;
}

}  // namespace vek
#endif  // VEK_MAP_PALETTE_H_
