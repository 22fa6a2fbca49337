/*
 * Runs xmllint, rsvg-convert and a Python script as child processes and turns what they print into
 * strings, sizes and pixels for the map tests to compare. Each call goes through tool(), which
 * starts the program in the temporary folder. Where an answer is parsed, a bad status is a
 * non-fatal test failure, so the caller still gets what could be read; xml_errors and render leave
 * the judging to the caller.
 */
#include "map/svg_tools.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vek::map_test {
namespace fs = std::filesystem;

namespace {

e2e::Outcome tool(const std::string& program, const std::vector<std::string>& arguments) {
  return e2e::run_program(program, fs::temp_directory_path(), arguments);
}

// A line end at the end of the text adds no empty line: "a\nb\n" gives a and b.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace

std::string xml_errors(const fs::path& file) {
  const e2e::Outcome o = tool(VEK_XMLLINT, {"--noout", file.string()});
  // Messages count even with status 0, so a warning alone makes the result non-empty.
  if (o.status == 0 && o.errors.empty()) return "";
  return "xmllint status " + std::to_string(o.status) + ": " + o.errors;
}

std::string xpath(const fs::path& file, const std::string& expression) {
  const e2e::Outcome o = tool(VEK_XMLLINT, {"--xpath", expression, file.string()});
  EXPECT_EQ(0, o.status) << "xmllint --xpath " << expression << ": " << o.errors;
  // Without the line end xmllint adds.
  if (!o.console.empty() && o.console.back() == '\n') return o.console.substr(0, o.console.size() - 1);
  return o.console;
}

std::vector<std::string> xpath_values(const fs::path& file, const std::string& expression) {
  const e2e::Outcome o = tool(VEK_XMLLINT, {"--xpath", expression, file.string()});
  std::vector<std::string> values;
  // Status 10: nothing selected.
  if (o.status == 10) return values;
  // An empty selection has returned by now, so what fails here is a real error such as a bad
  // expression.
  EXPECT_EQ(0, o.status) << "xmllint --xpath " << expression << ": " << o.errors;
  // One ` name="value"` a line.
  for (const std::string& line : lines(o.console)) {
    const size_t open = line.find("=\"");
    if (open == std::string::npos || line.back() != '"') {
      ADD_FAILURE() << "not an attribute: " << line;
      continue;
    }
    // The 3 are the two characters of =" and the closing quote. For ` x="12"` open is 2 and the
    // size 7, so 2 characters are taken from place 4: 12.
    values.push_back(line.substr(open + 2, line.size() - open - 3));
  }
  return values;
}

e2e::Outcome render(const fs::path& svg, const fs::path& png) {
  return tool(VEK_RSVG_CONVERT, {svg.string(), "-o", png.string()});
}

std::array<int, 2> png_size(const fs::path& png) {
  const e2e::Outcome o = tool(VEK_PYTHON3, {VEK_PNG_PIXELS, png.string()});
  EXPECT_EQ(0, o.status) << o.errors;
  // Output without numbers leaves both at 0.
  std::array<int, 2> size{};
  std::istringstream(o.console) >> size[0] >> size[1];
  return size;
}

// Asks for all points in one run of the script, as x y pairs after the file name, and reads back
// one line of four numbers for each point.
std::vector<Pixel> png_pixels(const fs::path& png, const std::vector<std::array<int, 2>>& points) {
  std::vector<std::string> arguments{VEK_PNG_PIXELS, png.string()};
  for (const auto& [x, y] : points) {
    arguments.push_back(std::to_string(x));
    arguments.push_back(std::to_string(y));
  }
  const e2e::Outcome o = tool(VEK_PYTHON3, arguments);
  EXPECT_EQ(0, o.status) << o.errors;
  std::vector<Pixel> pixels;
  for (const std::string& line : lines(o.console)) {
    Pixel p{};
    std::istringstream(line) >> p[0] >> p[1] >> p[2] >> p[3];
    pixels.push_back(p);
  }
  // A short answer is reported but still returned, so the result can hold fewer pixels than
  // points.
  EXPECT_EQ(points.size(), pixels.size());
  return pixels;
}

}  // namespace vek::map_test
