/*
 * Checks the reading of numbers from text, the rounding to integers, and the writing of padded,
 * four-decimal and hexadecimal text. Edge cases stand in tables of input and expected result, and
 * faults are compared by their text. Two long runs compare one routine with another: read_number
 * with strtod, and the four-decimal text of a fixed-point value with that of the equal double. The
 * generated values come from fixed seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "common/fault.h"
#include "common/numbers.h"
#include "common/padded_number.h"
#include "common/rounding.h"
#include "support/fault_text.h"

namespace vek {
namespace {

// Reading stops at the first character that can't go on with the number, and an exponent without
// digits is dropped: "1E+" gives 1. Space, tab and newline are skipped at the front but a carriage
// return is not, so "\r5" gives 0. D marks an exponent as E does, and & alone begins an octal
// number, so "&17" is 15. Hexadecimal of 16 bits is signed: &HFFFF is -1, but &H10000 is 65536.
TEST(ReadNumber, ReadsAsFarAsANumberGoes) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"120", 120},         {"  \t\n-3.5", -3.5}, {"+7", 7},          {".5", 0.5},
      {"-.25x", -0.25},     {"1E3", 1000},        {"2.5e-1", 0.25},   {"1D2", 100},
      {"1E", 1},            {"1E+", 1},           {"12abc", 12},      {"abc", 0},
      {"", 0},              {"-", 0},             {".", 0},           {"1 2", 1},
      {"&H10", 16},         {"&hff", 255},        {"&HFFFF", -1},     {"&H10000", 65536},
      {"&O17", 15},         {"&17", 15},          {"&", 0},           {" 118.30", 118.3},
      {"\r5", 0},          {"007", 7},           {"12.", 12},        {"-12,5", -12},
      // Whole numbers of up to 15 digits are read exactly, longer ones rounded.
      {"123456789012345", 123456789012345.0},
      {"12345678901234567890", 12345678901234567890.0},
      {"9999999999999999999", 9999999999999999999.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, read_number(c.text));
  }
  // -0.0 compares equal to 0, so the sign has to be asked for separately.
  EXPECT_TRUE(std::signbit(read_number("-0")));
}

TEST(ReadNumber, PlainDecimalsAreTheNearestReal) {
  // The reals written as hexadecimal: the nearest to each decimal text.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"0.1", 0x1.999999999999ap-4},   {"-0.3", -0x1.3333333333333p-2},
      {"118.30", 0x1.d933333333333p+6}, {"2.675", 0x1.5666666666666p+1},
      {"1.005", 0x1.0147ae147ae14p+0},  {"0.000001", 0x1.0c6f7a0b5ed8dp-20},
      {"99999.99999", 0x1.869fffff583a5p+16}, {"123456789.012345", 0x1.d6f34540ca42bp+26},
      {".000000000000001", 0x1.203af9ee75616p-50}, {"-32768.5", -32768.5},
      // 16 digits and more, and exponents, take the general way.
      {"0.1000000000000001", 0x1.99999999999a1p-4}, {"1.5E2", 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, read_number(c.text));
  }
  EXPECT_TRUE(std::signbit(read_number("-0.0")));
  EXPECT_TRUE(std::signbit(read_number("-.0")));
  // Without a digit there is no number, and the result is a plain 0 whose sign is not taken from
  // the minus.
  EXPECT_FALSE(std::signbit(read_number("-.")));
}

TEST(ReadNumber, PlainDecimalsReadAsTheLibraryReadsThem) {
  // Random decimals of 1 to 15 digits with a point anywhere among them.
  uint32_t state = 2024;
  // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
  const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  for (int i = 0; i < 200000; ++i) {
    std::string text = next() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(next() % 15);
    // The point may fall before the first digit or after the last. With 3 digits, 0 gives a text
    // like ".123", and 3 gives "123" with no point, as the loop ends before reaching it.
    const int point = static_cast<int>(next() % static_cast<uint32_t>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + next() % 10);
    }
    const double expected = std::strtod(text.c_str(), nullptr);
    const double read = read_number(text);
    // Compares the bits, so that a lost minus on a zero or a last bit rounded otherwise fails.
    // ASSERT ends the run at the first bad text.
    ASSERT_EQ(0, std::memcmp(&expected, &read, sizeof read)) << text;
  }
}

// read_number gives 0 both for "0" and for "abc", and this question tells them apart. A prefix
// needs a digit of its own base after it: "&17" begins a number, "&9" and "&O8" do not, as 8 and 9
// are not octal digits.
TEST(ReadNumber, TellsATextThatBeginsWithNoNumber) {
  for (const char* text : {"120", "  \t\n-3.5", "+7", ".5", "-.25x", "12abc", "1 2", "&H1f",
                           "&hF", "&O17", "&17", "0"}) {
    EXPECT_TRUE(begins_with_number(text)) << text;
  }
  for (const char* text : {"abc", "", "-", ".", "+.", "east", "&", "&H", "&Hg", "&O8", "&9",
                           "\r5", "E5"}) {
    EXPECT_FALSE(begins_with_number(text)) << text;
  }
}

TEST(ReadNumber, ValuesBeyondTheRangeOverflow) {
  EXPECT_EQ("Overflow", fault_of([] { read_number("1E999"); }));
  // The value needs 33 bits, one more than a 32-bit number has.
  EXPECT_EQ("Overflow", fault_of([] { read_number("&H100000000"); }));
}

TEST(Rounding, TiesGoToTheEvenNeighbour) {
  const double cases[][2] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {-0.5, 0}, {-1.5, -2},
                             {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7.25, 7}, {-7.75, -8}};
  for (const auto& c : cases) EXPECT_EQ(c[1], round_half_even(c[0])) << c[0];
}

// The range is checked on the rounded value: -32768.5 is a tie that goes to the even -32768 and
// fits, while 32767.5 goes to 32768 and overflows. 0.49999999999999994 is the double just below
// 0.5; adding 0.5 and cutting off the fraction would make it 1.
TEST(Rounding, SixteenBitValuesOverflowOutsideTheirRange) {
  const double cases[][2] = {{0.5, 0},        {1.5, 2},          {2.5, 2},
                             {3.5, 4},        {-0.5, 0},         {-1.5, -2},
                             {-2.5, -2},      {-3.5, -4},        {-0.0, 0},
                             {0.49999999999999994, 0},           {-0.7, -1},
                             {2.4999, 2},     {2.5001, 3},       {-7.75, -8},
                             {32766.5, 32766}, {32767.49, 32767}, {-32767.5, -32768},
                             {-32768.49, -32768}, {12345, 12345}, {-300, -300}};
  for (const auto& c : cases) EXPECT_EQ(c[1], nearest16(c[0])) << c[0];
  EXPECT_EQ(32767, nearest16(32767.4));
  EXPECT_EQ(-32768, nearest16(-32768.5));
  EXPECT_EQ("Overflow", fault_of([] { nearest16(32767.5); }));
  EXPECT_EQ("Overflow", fault_of([] { nearest16(-32769); }));
  EXPECT_EQ("Overflow", fault_of([] { nearest16(-32768.51); }));
  EXPECT_EQ("Overflow", fault_of([] { nearest16(32768); }));
  EXPECT_EQ("Overflow", fault_of([] { nearest16(1e300); }));
  EXPECT_EQ("Overflow", fault_of([] { nearest16(-INFINITY); }));
  // A NaN compares false with both limits, so a check that asks only whether the value lies beyond
  // them would miss it.
  EXPECT_EQ("Overflow", fault_of([] { nearest16(NAN); }));
  EXPECT_EQ("Illegal function call", fault_of([] { checked_byte(256); }));
  EXPECT_EQ("Illegal function call", fault_of([] { checked_byte(-1); }));
}

// A value that isn't negative has a blank in place of the sign, and a blank follows the digits.
// Singles lose the zero before the point and show up to seven digits, as in .3333333.
TEST(PaddedNumber, IntegersAndSingles) {
  EXPECT_EQ(" 0 ", padded_number(0));
  EXPECT_EQ(" 300 ", padded_number(300));
  EXPECT_EQ("-5 ", padded_number(-5));
  EXPECT_EQ(" 1.043 ", padded_single(1.043f));
  EXPECT_EQ(" .034 ", padded_single(0.034f));
  EXPECT_EQ(" .255 ", padded_single(0.255f));
  EXPECT_EQ(" 255.255 ", padded_single(255.255f));
  EXPECT_EQ(" 1 ", padded_single(1.0f));
  EXPECT_EQ(" 0 ", padded_single(0.0f));
  EXPECT_EQ("-.5 ", padded_single(-0.5f));
  EXPECT_EQ(" .3333333 ", padded_single(1.0f / 3.0f));
}

// The field is 10 wide and filled with blanks on the left. A longer text is written whole after a
// %: "-10000.0000" has 11 characters. Ties go away from zero, so 12.03125 gives 12.0313 and
// -12.03125 gives -12.0313, unlike the ties to even of the integer rounding.
TEST(FourDecimals, RoundsAlignsAndMarksWhatDoesNotFit) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {16384.0, "16384.0000"},      {16384.5, "16384.5000"},
      {0.0, "    0.0000"},          {-0.5, "   -0.5000"},
      {12.03125, "   12.0313"},     {-12.03125, "  -12.0313"},
      {1.00004, "    1.0000"},      {-9999.5, "-9999.5000"},
      {-10000.0, "%-10000.0000"},   {-16384.0, "%-16384.0000"},
      {49151.99998, "49152.0000"},  {123456.0, "%123456.0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, four_decimals(c.value)) << c.value;
}

std::string fixed_field(int64_t fixed) {
  char text[24];
  // The string is bounded by what the call returns, so the text needs no zero byte at its end.
  return std::string(text, put_four_decimals_fixed(text, fixed));
}

std::string double_field(double value) {
  char text[24];
  return std::string(text, put_four_decimals(text, value));
}

TEST(FourDecimals, FromAFixedPointValue) {
  // The value is fixed / 65536; 2048 / 65536 is 0.03125, a tie.
  struct Case {
    // Whether the text fits is settled after rounding: 6553599996 is about 99999.99994 and stays
    // 99999.9999, while 6553599997 is about 99999.99995, becomes 100000.0000 and gets the %. A
    // negative value that rounds to zero keeps its minus, as -1 shows.
    int64_t fixed;
    const char* text;
  } cases[] = {
      {0, "    0.0000"},            {1, "    0.0000"},
      {-1, "   -0.0000"},           {2047, "    0.0312"},
      {2048, "    0.0313"},         {-2048, "   -0.0313"},
      {6144, "    0.0938"},         {-6144, "   -0.0938"},
      {1073739776, "16383.9688"},   {1073741824, "16384.0000"},
      {1073743872, "16384.0313"},   {3221225471, "49152.0000"},
      {-655327232, "-9999.5000"},   {-655359999, "%-10000.0000"},
      {-655360000, "%-10000.0000"}, {-1073741824, "%-16384.0000"},
      {6553599996, "99999.9999"},   {6553599997, "%100000.0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, fixed_field(c.fixed)) << c.fixed;
}

TEST(FourDecimals, FixedPointTextIsTheTextOfItsDouble) {
  // Every coordinate code near 0, near the ends of the codes and near
  // 16384, and a large spread of others.
  const int64_t origin = int64_t{16384} << 16;
  // A code is a signed 32-bit number to which origin, 2^30, is added, so the values run from
  // -origin to 3 * origin - 1, the second and last centres.
  for (const int64_t centre : {int64_t{0}, -origin, origin, 3 * origin - 1}) {
    for (int64_t f = centre - 70000; f <= centre + 70000; ++f) {
      // Division by a power of two is exact here, so both routines start from the same value and
      // must give the same text.
      ASSERT_EQ(double_field(static_cast<double>(f) / 65536.0), fixed_field(f)) << f;
    }
  }
  uint32_t code = 12345;
  for (int i = 0; i < 300000; ++i) {
    code = code * 1664525u + 1013904223u;
    const int64_t f = int64_t{static_cast<int32_t>(code)} + origin;
    ASSERT_EQ(double_field(static_cast<double>(f) / 65536.0), fixed_field(f)) << f;
  }
}

TEST(PaddedNumber, EachCountOfDigits) {
  struct Case {
    // The least value is written as -2147483647 - 1 below because 2147483648 doesn't fit a long of
    // 32 bits.
    long value;
    const char* text;
  } cases[] = {
      {9, " 9 "},         {10, " 10 "},         {99, " 99 "},
      {100, " 100 "},     {999, " 999 "},       {1000, " 1000 "},
      {9999, " 9999 "},   {10000, " 10000 "},   {-10, "-10 "},
      {-9999, "-9999 "},  {-32768, "-32768 "},  {2147483647, " 2147483647 "},
      {-2147483647 - 1, "-2147483648 "}, {255, " 255 "}, {256, " 256 "},
      {-1, "-1 "},        {0, " 0 "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, padded_number(c.value)) << c.value;
}

TEST(PaddedNumber, ByteFieldWritesItsTextAndNoMoreThanFive) {
  struct Case {
    unsigned char value;
    const char* text;
  } cases[] = {
      {0, " 0 "}, {7, " 7 "}, {10, " 10 "}, {99, " 99 "}, {100, " 100 "}, {205, " 205 "}, {255, " 255 "},
  };
  for (const Case& c : cases) {
    // The seven # marks show which bytes the call has touched.
    char line[8] = "#######";
    char* end = put_padded_byte(line, c.value);
    EXPECT_EQ(c.text, std::string(static_cast<char*>(line), end)) << int{c.value};
    // The longest text, " 255 ", takes five bytes, so bytes 5 and 6 must keep their marks. A
    // shorter text may still overwrite bytes up to the fifth, as the test compares only up to the
    // returned end.
    EXPECT_EQ(std::string(line + 5, 2), "##") << int{c.value};
  }
}

// 299 is 1 * 256 + 2 * 16 + 11, hence 12B. The pairs 15 and 16, 255 and 256, 4095 and 4096, and
// 65535 and 65536 lie on both sides of a new digit.
TEST(HexOffset, UpperCaseWithoutLeadingZeros) {
  EXPECT_EQ("12B", hex_offset(299));
  EXPECT_EQ("22", hex_offset(34));
  EXPECT_EQ("0", hex_offset(0));
  EXPECT_EQ("F", hex_offset(15));
  EXPECT_EQ("10", hex_offset(16));
  EXPECT_EQ("FFFF", hex_offset(65535));
  EXPECT_EQ("FF", hex_offset(255));
  EXPECT_EQ("100", hex_offset(256));
  EXPECT_EQ("FFF", hex_offset(4095));
  EXPECT_EQ("1000", hex_offset(4096));
  EXPECT_EQ("9A0C", hex_offset(39436));
  EXPECT_EQ("10000", hex_offset(65536));
  EXPECT_EQ("ABCDEF", hex_offset(0xABCDEF));
}

}  // namespace
}  // namespace vek
