/*
 * Checks the byte programs that carry a day, a dusk and a night colour, first byte for byte in two
 * layouts, then by reading the day colour back out of a record. The colours stand in the program
 * in reverse of the argument order: nite first, day last.
 */
#include <gtest/gtest.h>

#include "scenery/colour_program.h"
#include "support/bytes_of.h"

namespace vek {
namespace {

TEST(ColourProgram, EachLayoutWithItsColoursAndNoneLeftFromTheLast) {
  const Bytes line_4_12_0 = bytes_of({11, 5, 0, 88, 88, 35, 12, 0, 140, 2, 4, 0, 18, 0, 11, 17,
                                      0, 35, 12, 0, 140, 2, 2, 0, 18, 12, 11, 5, 0, 18, 4});
  const Bytes line_9_13_8 = bytes_of({11, 5, 0, 88, 88, 35, 12, 0, 140, 2, 4, 0, 18, 8, 11, 17,
                                      0, 35, 12, 0, 140, 2, 2, 0, 18, 13, 11, 5, 0, 18, 9});
  const Bytes polygon_3_5_6 =
      bytes_of({11, 5, 0,   88, 88, 35, 15, 0,  140, 2, 4, 0,   37, 226, 2, 6, 0, 11, 23, 0,
                35, 15, 0, 140, 2,  2,  0,  37, 226, 2, 5, 0,   11, 8,   0, 37, 226, 2, 3, 3});
  struct Case {
    const ColourProgramLayout& layout;
    int day, dusk, nite;
    const Bytes& expected;
  };
  const ColourProgramLayout line_copy = kLineProgram;  // not the table's own: made afresh
  // The calls switch between layouts and colours and come back to earlier ones, so a byte kept
  // from a previous call would show.
  const Case cases[] = {{kLineProgram, 4, 12, 0, line_4_12_0},   {kPolygonProgram, 3, 5, 6, polygon_3_5_6},
                        {kLineProgram, 9, 13, 8, line_9_13_8},   {kLineProgram, 4, 12, 0, line_4_12_0},
                        {line_copy, 9, 13, 8, line_9_13_8},      {kPolygonProgram, 3, 5, 6, polygon_3_5_6},
                        {kLineProgram, 0x109, 13, 8, line_9_13_8}};  // the lower 8 bits
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, Bytes(colour_program(c.layout, c.day, c.dusk, c.nite).view()))
        << c.day << " " << c.dusk << " " << c.nite;
  }
}

TEST(ColourProgram, ItsDayColourIsReadBack) {
  // Day colour 19 is read back as 3, which is 19 MOD 16.
  const ColourProgram program = colour_program(kPolygonProgram, 19, 5, 6);
  // The 23 filler bytes put the program at position 24, counted from 1.
  const Bytes record = Bytes(23, 'h') + Bytes(program.view());
  EXPECT_EQ(3, programmed_day_colour(kPolygonProgram, record, 24));
  EXPECT_EQ(-1, programmed_day_colour(kLineProgram, record, 24));
  // Cut to 60 of its 63 bytes, the record has lost the day colour.
  EXPECT_EQ(-1, programmed_day_colour(kPolygonProgram, record.substr(0, 60), 24));
}

}  // namespace
}  // namespace vek
