// The outside tools the map tests check a map with: a real XML parser
// (xmllint) and a real renderer (rsvg-convert), and the pixels of the PNG
// the renderer made.
#ifndef VEK_TESTS_MAP_SVG_TOOLS_H_
#define VEK_TESTS_MAP_SVG_TOOLS_H_

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/run_binary.h"

namespace vek::map_test {

// xmllint --noout: empty when `file` is well-formed XML, else its messages.
std::string xml_errors(const std::filesystem::path& file);

// What xmllint prints for `expression` (an XPath number or string),
// without its line end.
std::string xpath(const std::filesystem::path& file, const std::string& expression);

// The values of the attributes that `expression` selects, in document order.
std::vector<std::string> xpath_values(const std::filesystem::path& file,
                                      const std::string& expression);

// rsvg-convert `svg` -o `png`.
e2e::Outcome render(const std::filesystem::path& svg, const std::filesystem::path& png);

using Pixel = std::array<int, 4>;  // red, green, blue, alpha

// The width and height of a PNG file, then the pixels at `points`.
std::array<int, 2> png_size(const std::filesystem::path& png);
std::vector<Pixel> png_pixels(const std::filesystem::path& png,
                              const std::vector<std::array<int, 2>>& points);

}  // namespace vek::map_test
#endif  // VEK_TESTS_MAP_SVG_TOOLS_H_
