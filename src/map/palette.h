// The fills of the map: one fixed colour for each of the 16 day colours of
// the colour table, and grey for elements without a colour.
#ifndef VEK_MAP_PALETTE_H_
#define VEK_MAP_PALETTE_H_

#include <array>
#include <string_view>

#include "scenery/colour_table.h"

namespace vek {

struct PaletteColour {
  std::string_view name;  // the colour table's name
  std::string_view fill;  // an SVG colour, "#rrggbb"
};

inline constexpr std::array<PaletteColour, 16> kPalette = {{
    {kColourTable[0].name, "#000000"},
    {kColourTable[1].name, "#1e6b2a"},
    {kColourTable[2].name, "#1a237e"},
    {kColourTable[3].name, "#9ecbf0"},
    {kColourTable[4].name, "#f28c1e"},
    {kColourTable[5].name, "#c8c8c8"},
    {kColourTable[6].name, "#3a5fd9"},
    {kColourTable[7].name, "#74c7ec"},
    {kColourTable[8].name, "#c3b27a"},
    {kColourTable[9].name, "#f5e52a"},
    {kColourTable[10].name, "#5a5a5a"},
    {kColourTable[11].name, "#8fdc7c"},
    {kColourTable[12].name, "#d92b2b"},
    {kColourTable[13].name, "#d4a017"},
    {kColourTable[14].name, "#f4f4ea"},
    {kColourTable[15].name, "#ffffff"},
}};

// The fill of an element whose type has no colour.
inline constexpr std::string_view kNoColourFill = "#9a9a9a";

inline std::string_view fill_of(int colour) {
  return colour >= 0 && colour < 16 ? kPalette[static_cast<size_t>(colour)].fill : kNoColourFill;
}

}  // namespace vek
#endif  // VEK_MAP_PALETTE_H_
