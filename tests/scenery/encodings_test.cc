/*
 * Pins two number formats with worked values: coordinates packed into 4 bytes and unpacked again,
 * and file positions expressed as a page and a byte within it.
 */
#include <gtest/gtest.h>

#include "common/fault.h"
#include "scenery/encodings.h"
#include "support/fault_text.h"

namespace vek {
namespace {

Bytes code(unsigned char a, unsigned char b, unsigned char c, unsigned char d) {
  return Bytes{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)};
}

TEST(CoordinateCode, WorkedValues) {
  // The code is (value - 16384) * 65536 as a signed 32-bit number, low byte first: 16385.5 gives
  // 1.5 * 65536 = 98304, or 0x00018000.
  const struct {
    double value;
    Bytes code;
  } cases[] = {
      {16384.0, code(0, 0, 0, 0)},
      {16385.5, code(0x00, 0x80, 0x01, 0x00)},
      {16383.0, code(0x00, 0x00, 0xFF, 0xFF)},
      {0.0, code(0x00, 0x00, 0x00, 0xC0)},
      {-16384.0, code(0, 0, 0, 0x80)},
      {49152.0 - 1.0 / 65536, code(0xFF, 0xFF, 0xFF, 0x7F)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.code, encode_coordinate(c.value)) << c.value;
    EXPECT_EQ(c.value, decode_coordinate(c.code)) << c.value;
  }
  // A half unit of 1/65536 goes to the even code.
  EXPECT_EQ(code(0, 0, 0, 0), encode_coordinate(16384.0 + 0.5 / 65536));
  EXPECT_EQ(code(2, 0, 0, 0), encode_coordinate(16384.0 + 1.5 / 65536));
}

TEST(CoordinateCode, ValuesOutsideTheCodeOverflow) {
  // 49152 would need the code 2^31, one more than the largest; the second value lies one unit
  // below the smallest.
  for (double x : {49152.0, -16384.0 - 1.0 / 65536, 1e300}) {
    EXPECT_EQ("Overflow", fault_of([x] { encode_coordinate(x); })) << x;
  }
}

TEST(PageByte, PageAndByteOfAPosition) {
  // Positions count from 1 and the byte is given in thousandths: 300 - 1 = 299 is page 1, byte 43,
  // hence 1.043.
  EXPECT_EQ(0.0f, page_byte(1));
  EXPECT_EQ(1.0f, page_byte(257));
  EXPECT_EQ(0.255f, page_byte(256));
  EXPECT_EQ(1.043f, page_byte(300));
  EXPECT_EQ(0.034f, page_byte(35));
  EXPECT_EQ(255.255f, page_byte(65536));
  // As the inventory writes it: trailing zeros of the byte dropped, and no
  // zero before the point.
  EXPECT_EQ(" 0 ", page_byte_item(1));
  EXPECT_EQ(" .034 ", page_byte_item(35));
  EXPECT_EQ(" .01 ", page_byte_item(11));
  EXPECT_EQ(" 1 ", page_byte_item(257));
  EXPECT_EQ(" 1.043 ", page_byte_item(300));
  // Byte 200 gives 1.200, shown as 1.2; a byte of 2 would be 1.002.
  EXPECT_EQ(" 1.2 ", page_byte_item(457));
  EXPECT_EQ(" 10.1 ", page_byte_item(2661));
  EXPECT_EQ(" 12.25 ", page_byte_item(3323));
  EXPECT_EQ(" 100 ", page_byte_item(25601));
  EXPECT_EQ(" 255.255 ", page_byte_item(65536));
  EXPECT_EQ(" 256 ", page_byte_item(65537));
}

}  // namespace
}  // namespace vek
