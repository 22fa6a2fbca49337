#include "common/padded_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "common/letter_case.h"

namespace vek {

void append_padded_number(std::string& out, long value) {
  char buffer[24];
  out.append(buffer, put_padded_number(buffer, value));
}

std::string padded_number(long value) {
  std::string text;
  append_padded_number(text, value);
  return text;
}

std::string padded_single(float value) {
  // Seven significant digits, as "%.7G" writes them.
  char buffer[40];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer,
                                          std::fabs(static_cast<double>(value)),
                                          std::chars_format::general, 7);
  std::string digits(buffer, error == std::errc() ? end : buffer);
  for (char& c : digits) c = upper_letter(c);
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  return (value < 0 ? "-" : " ") + digits + " ";
}

char* put_padded_single(char* at, float value) {
  const std::string text = padded_single(value);
  return std::copy(text.begin(), text.end(), at);
}

namespace {

// "00" to "99", for writing two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10^0 to 10^14: a whole number below 10^n has at most n digits.
constexpr unsigned long long kPowersOfTen[] = {
    1ULL,           10ULL,           100ULL,           1000ULL,           10000ULL,
    100000ULL,      1000000ULL,      10000000ULL,      100000000ULL,      1000000000ULL,
    10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL, 100000000000000ULL};

void put_pair(char* at, unsigned value) { std::memcpy(at, kDigitPairs + 2 * value, 2); }

// Writes the decimal digits of `value` so that they end at `end`; the
// first of them. (A 32-bit `value` is the quicker where it fits.)
template <typename Whole>
char* digits_ending_at(char* end, Whole value) {
  while (value >= 100) {
    end -= 2;
    put_pair(end, static_cast<unsigned>(value % 100));
    value /= 100;
  }
  if (value >= 10) {
    end -= 2;
    put_pair(end, static_cast<unsigned>(value));
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

// The digits of `value` at `at`, the numbers of up to four digits
// without to_chars; the end of them.
inline char* digits_at(char* at, unsigned long value) {
  if (value >= 10000) return std::to_chars(at, at + 20, value).ptr;
  const int count = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4;
  digits_ending_at(at + count, static_cast<uint32_t>(value));
  return at + count;
}

}  // namespace

char* put_digits(char* at, unsigned long value) { return digits_at(at, value); }

char* put_padded_number(char* at, long value) {
  if (value >= 0 && value < 256) return put_padded_byte(at, static_cast<unsigned char>(value));
  const unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  *at++ = value < 0 ? '-' : ' ';
  at = digits_at(at, magnitude);
  *at++ = ' ';
  return at;
}

namespace {

// The "#####.####" field of a value of `units` ten-thousandths in
// magnitude that fits its ten characters (below 10^9, or 10^8 when
// negative): right-aligned in them.
char* put_fitting_field(char* at, bool negative, uint32_t units) {
  // Five places for the whole number, written with its zeros ahead,
  // which then give way to blanks (and the sign).
  const uint32_t whole = units / 10000;
  const uint32_t decimals = units % 10000;
  at[0] = static_cast<char>('0' + whole / 10000);
  put_pair(at + 1, whole / 100 % 100);
  put_pair(at + 3, whole % 100);
  at[5] = '.';
  put_pair(at + 6, decimals / 100);
  put_pair(at + 8, decimals % 100);
  const int zeros = whole >= 10000 ? 0 : whole >= 1000 ? 1 : whole >= 100 ? 2 : whole >= 10 ? 3 : 4;
  for (int i = 0; i < zeros; ++i) at[i] = ' ';
  if (negative) at[zeros - 1] = '-';
  return at + 10;
}

// The field of any value below 10^15 ten-thousandths in magnitude.
char* put_four_decimal_units(char* at, bool negative, unsigned long long units) {
  if (units < (negative ? 100000000ULL : 1000000000ULL)) {
    return put_fitting_field(at, negative, static_cast<uint32_t>(units));
  }
  // Or "%" and the text in full when it does not fit.
  const unsigned long long whole = units / 10000;
  const auto decimals = static_cast<unsigned>(units % 10000);
  size_t digits = 1;
  while (digits < 15 && whole >= kPowersOfTen[digits]) ++digits;
  *at++ = '%';
  char* const end = at + (negative ? 1 : 0) + digits + 5;
  put_pair(end - 4, decimals / 100);
  put_pair(end - 2, decimals % 100);
  end[-5] = '.';
  digits_ending_at(end - 5, whole);
  if (negative) *at = '-';
  return end;
}

}  // namespace

char* put_four_decimals(char* at, double value) {
  const double scaled = std::round(value * 10000.0);  // ties away from zero
  // Whole numbers below 2^53 are exact: the digits are written from them.
  return put_four_decimal_units(at, value < 0, static_cast<unsigned long long>(std::fabs(scaled)));
}

char* put_four_decimals_fixed(char* at, int64_t fixed) {
  // fixed * 10000 / 65536 is fixed * 625 / 4096, rounded with ties away
  // from zero: what the value's double gives, as it is exact.
  const uint64_t magnitude = fixed < 0 ? 0 - static_cast<uint64_t>(fixed) : static_cast<uint64_t>(fixed);
  return put_four_decimal_units(at, fixed < 0, (magnitude * 625 + 2048) >> 12);
}

void append_four_decimals(std::string& out, double value) {
  if (std::fabs(value) < 1e11) {
    char buffer[24];
    out.append(buffer, put_four_decimals(buffer, value));
    return;
  }
  const double magnitude = std::fabs(std::round(value * 10000.0));
  char buffer[400];
  const int size = std::snprintf(buffer, sizeof buffer, "%s%.0f.%04.0f", value < 0 ? "-" : "",
                                 std::floor(magnitude / 10000.0), std::fmod(magnitude, 10000.0));
  out += '%';
  out.append(buffer, size > 0 ? static_cast<size_t>(size) : 0);
}

std::string four_decimals(double value) {
  std::string text;
  append_four_decimals(text, value);
  return text;
}

namespace {

// "00" to "FF", for writing a byte's two hexadecimal digits at a time.
constexpr std::array<char, 512> kHexPairs = [] {
  std::array<char, 512> pairs{};
  for (size_t byte = 0; byte < 256; ++byte) {
    pairs[2 * byte] = "0123456789ABCDEF"[byte / 16];
    pairs[2 * byte + 1] = "0123456789ABCDEF"[byte % 16];
  }
  return pairs;
}();

// A value of at most four hexadecimal digits.
char* put_short_hex(char* at, unsigned value) {
  const char* const high = kHexPairs.data() + 2 * (value >> 8);
  const char* const low = kHexPairs.data() + 2 * (value & 0xFF);
  if (value >= 0x1000) {
    std::memcpy(at, high, 2);
    std::memcpy(at + 2, low, 2);
    return at + 4;
  }
  if (value >= 0x100) {
    *at = high[1];
    std::memcpy(at + 1, low, 2);
    return at + 3;
  }
  if (value >= 0x10) {
    std::memcpy(at, low, 2);
    return at + 2;
  }
  *at = low[1];
  return at + 1;
}

}  // namespace

char* put_hex_offset(char* at, unsigned long value) {
  if (value <= 0xFFFF) return put_short_hex(at, static_cast<unsigned>(value));
  // Four bits a digit, and one digit for 0; written from the last.
  const int count = value == 0 ? 1 : (static_cast<int>(std::bit_width(value)) + 3) / 4;
  char* const end = at + count;
  char* next = end;
  for (; next - at >= 2; value >>= 8) {
    next -= 2;
    std::memcpy(next, kHexPairs.data() + 2 * (value & 0xFF), 2);
  }
  if (next > at) *at = kHexPairs[2 * (value & 0xF) + 1];
  return end;
}

std::string hex_offset(long value) {
  char buffer[24];
  return std::string(buffer, put_hex_offset(buffer, static_cast<unsigned long>(value)));
}

}  // namespace vek
