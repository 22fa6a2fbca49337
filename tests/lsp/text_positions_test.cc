// Places in a document as the protocol counts them: lines ended by LF,
// CR LF or CR, characters in UTF-16 code units.
#include "lsp/text_positions.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(TextPositions, CountsLinesByEachLineEnd) {
  const std::string text = "ab\r\ncd\ref\ngh";
  const LineIndex index(text);
  EXPECT_EQ(4, index.lines());
  EXPECT_EQ("cd", index.line(1));
  EXPECT_EQ(1, index.position(4).line);
  EXPECT_EQ(0, index.position(4).character);
  EXPECT_EQ(2, index.position(8).line);
  EXPECT_EQ(1, index.position(8).character);
  EXPECT_EQ(10u, index.offset({3, 0}));
  // Beyond its line's end, a character is the end of the line.
  EXPECT_EQ(2u, index.offset({0, 99}));
  EXPECT_EQ(text.size(), index.offset({9, 0}));
}

TEST(TextPositions, CountsCharactersInUtf16Units) {
  // é (2 bytes, 1 unit), € (3 bytes, 1 unit), 𝄞 (4 bytes, 2 units).
  const std::string text = "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9Ex";
  const LineIndex index(text);
  EXPECT_EQ(1, index.position(2).character);
  EXPECT_EQ(2, index.position(5).character);
  EXPECT_EQ(4, index.position(9).character);
  EXPECT_EQ(9u, index.offset({0, 4}));
  // A byte that begins no UTF-8 character counts as one unit.
  const std::string dos = "\x82x";
  EXPECT_EQ(1, LineIndex(dos).position(1).character);
}

TEST(TextPositions, AppliesAChangeOverLines) {
  std::string text = "report\r\nsave\r\nend\r\n";
  apply_change(text, {{0, 3}, {1, 2}}, "X");
  EXPECT_EQ("repXve\r\nend\r\n", text);
  apply_change(text, {{2, 0}, {2, 0}}, "poly\r\n");
  EXPECT_EQ("repXve\r\nend\r\npoly\r\n", text);
}

}  // namespace
}  // namespace vek
