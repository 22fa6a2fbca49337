/*
 * Checks how a writer of lines moves to zones and breaks a line at its width, with "|" as the line
 * end so that breaks show in the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/line_writer.h"

namespace vek {
namespace {

struct Captured {
  // The sink appends through this, so a copy of the struct would write to the original's text.
  std::string text;
  LineWriter writer;
  explicit Captured(int width)
      : writer([this](std::string_view t) { text.append(t); }, width, "|") {}
};

TEST(LineWriter, ZoneTabMovesToTheNextZoneOf14Columns) {
  Captured c(80);
  c.writer.item(" Ref:").item(" 5 ").zone_tab().item("x").end_line();
  EXPECT_EQ(" Ref: 5       x|", c.text);
  Captured d(80);
  // The 14 letters end exactly on a zone boundary, so the tab skips a whole zone to column 28.
  d.writer.item(std::string(14, 'a')).zone_tab().item("x").end_line();
  EXPECT_EQ(std::string(14, 'a') + std::string(14, ' ') + "x|", d.text);
}

TEST(LineWriter, ConsoleItemThatDoesNotFitStartsANewLine) {
  Captured c(80);
  // 70 and 10 fill the 80 columns exactly, and only "c" needs a new line.
  c.writer.item(std::string(70, 'a')).item(std::string(10, 'b')).item("c").end_line();
  EXPECT_EQ(std::string(70, 'a') + std::string(10, 'b') + "|c|", c.text);
  Captured empty_line(80);
  empty_line.writer.item(std::string(100, 'a')).end_line();
  EXPECT_EQ(std::string(100, 'a') + "|", empty_line.text);
}

TEST(LineWriter, FileLinesHaveNoWidth) {
  // A width of 0 means no limit.
  Captured c(0);
  c.writer.item(std::string(70, 'a')).item(std::string(20, 'b')).end_line();
  EXPECT_EQ(std::string(70, 'a') + std::string(20, 'b') + "|", c.text);
}

}  // namespace
}  // namespace vek
