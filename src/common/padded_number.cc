#include "common/padded_number.h"

#include <algorithm>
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
// first of them.
char* digits_ending_at(char* end, unsigned long long value) {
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

}  // namespace

char* put_padded_number(char* at, long value) {
  const unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  *at++ = value < 0 ? '-' : ' ';
  at = std::to_chars(at, at + 21, magnitude).ptr;
  *at++ = ' ';
  return at;
}

char* put_four_decimals(char* at, double value) {
  const double scaled = std::round(value * 10000.0);  // ties away from zero
  // Whole numbers below 2^53 are exact: the digits are written from them,
  // from the last decimal backwards, straight into their place.
  const auto units = static_cast<unsigned long long>(std::fabs(scaled));
  const unsigned long long whole = units / 10000;
  const auto decimals = static_cast<unsigned>(units % 10000);
  size_t digits = 1;
  while (digits < 15 && whole >= kPowersOfTen[digits]) ++digits;
  const size_t size = (value < 0 ? 1 : 0) + digits + 5;
  // Right-aligned in the ten characters of the field, or "%" and the text
  // when it does not fit.
  if (size > 10) {
    *at++ = '%';
  } else {
    for (size_t pad = 10 - size; pad > 0; --pad) *at++ = ' ';
  }
  char* const end = at + size;
  put_pair(end - 4, decimals / 100);
  put_pair(end - 2, decimals % 100);
  end[-5] = '.';
  digits_ending_at(end - 5, whole);
  if (value < 0) *at = '-';
  return end;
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

char* put_hex_offset(char* at, unsigned long value) {
  char text[16];
  char* const end = text + sizeof text;
  char* first = end;
  do {
    *--first = "0123456789ABCDEF"[value & 15];
    value >>= 4;
  } while (value != 0);
  const auto size = static_cast<size_t>(end - first);
  std::memcpy(at, first, size);
  return at + size;
}

std::string hex_offset(long value) {
  char buffer[24];
  return std::string(buffer, put_hex_offset(buffer, static_cast<unsigned long>(value)));
}

}  // namespace vek
