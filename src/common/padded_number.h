// How numbers are written as items of console and report lines.
#ifndef VEK_COMMON_PADDED_NUMBER_H_
#define VEK_COMMON_PADDED_NUMBER_H_

#include <cstdint>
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

}  // namespace vek
#endif  // VEK_COMMON_PADDED_NUMBER_H_
