// How numbers are written as items of console and report lines.
#ifndef VEK_COMMON_PADDED_NUMBER_H_
#define VEK_COMMON_PADDED_NUMBER_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace vek {

// A blank (or the minus sign), the digits, one blank: " 12 ", "-3 ".
std::string padded_number(long value);
void append_padded_number(std::string& out, long value);

// A single as a padded number: at most seven significant digits, no
// trailing zeros, no zero before the point below 1 (" .034 ").
std::string padded_single(float value);

// The "#####.####" field: `value` rounded to four decimals (a tie away
// from zero), right-aligned in ten characters; a value that does not fit
// is "%" followed by it in full with its four decimals ("%-10000.0000").
std::string four_decimals(double value);
void append_four_decimals(std::string& out, double value);

// Upper-case hexadecimal digits without leading zeros or prefix.
std::string hex_offset(long value);

// The same texts written at `at`, each returning the end of what it
// wrote, for lines built in place: a padded number and a hexadecimal value
// take at most 24 characters; the "#####.####" field of a value below
// 10^11 in magnitude (which is all this form takes) at most 20.
char* put_padded_number(char* at, long value);
// The decimal digits of `value` alone (at most 20).
char* put_digits(char* at, unsigned long value);
char* put_four_decimals(char* at, double value);
// The same field for the value `fixed` / 65536 (|fixed| below 2^40), in
// whole numbers: the text put_four_decimals writes for that value.
char* put_four_decimals_fixed(char* at, int64_t fixed);
char* put_hex_offset(char* at, unsigned long value);
// The padded single (at most 15 characters).
char* put_padded_single(char* at, float value);

// The padded numbers of 0 to 255 (" 0 " to " 255 "), for fields that are
// a byte.
struct PaddedByte {
  char text[5];
  unsigned char size;
};
inline constexpr std::array<PaddedByte, 256> kPaddedBytes = [] {
  std::array<PaddedByte, 256> table{};
  for (unsigned value = 0; value < 256; ++value) {
    PaddedByte& entry = table[value];
    unsigned char size = 0;
    entry.text[size++] = ' ';
    if (value >= 100) entry.text[size++] = static_cast<char>('0' + value / 100);
    if (value >= 10) entry.text[size++] = static_cast<char>('0' + value / 10 % 10);
    entry.text[size++] = static_cast<char>('0' + value % 10);
    entry.text[size++] = ' ';
    for (unsigned char rest = size; rest < 5; ++rest) entry.text[rest] = ' ';
    entry.size = size;
  }
  return table;
}();
// The padded number of a byte; it writes five characters at `at`, of
// which the text is the first: its end.
inline char* put_padded_byte(char* at, unsigned char value) {
  const PaddedByte& entry = kPaddedBytes[value];
  std::memcpy(at, entry.text, sizeof entry.text);
  return at + entry.size;
}

}  // namespace vek
#endif  // VEK_COMMON_PADDED_NUMBER_H_
