#include "common/padded_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "common/letter_case.h"

namespace vek {

char* put_padded_number(char* at, long value) {
  const unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  *at++ = value < 0 ? '-' : ' ';
  at = std::to_chars(at, at + 21, magnitude).ptr;
  *at++ = ' ';
  return at;
}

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

// The digits of a whole number of units of 1/10000 below 10^15, with the
// point before the last four, written at `digits`; the end of the text.
char* put_units(char* digits, long long units) {
  char* at = std::to_chars(digits, digits + 16, units / 10000).ptr;
  auto decimals = static_cast<int>(units % 10000);
  *at = '.';
  for (int i = 4; i >= 1; --i, decimals /= 10) at[i] = static_cast<char>('0' + decimals % 10);
  return at + 5;
}

}  // namespace

char* put_four_decimals(char* at, double value) {
  const double scaled = std::round(value * 10000.0);  // ties away from zero
  // Whole numbers below 2^53 are exact: the digits are written from them.
  char digits[24];
  char* first = digits + 1;
  char* end = put_units(first, static_cast<long long>(std::fabs(scaled)));
  if (value < 0) *--first = '-';
  const size_t size = static_cast<size_t>(end - first);
  // Right-aligned in the ten characters of the field, or "%" and the text
  // when it does not fit.
  if (size > 10) {
    *at++ = '%';
  } else {
    at = std::fill_n(at, 10 - size, ' ');
  }
  return std::copy(first, end, at);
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
  char* const end = std::to_chars(at, at + 24, value, 16).ptr;
  for (char* c = at; c < end; ++c) *c = upper_letter(*c);
  return end;
}

std::string hex_offset(long value) {
  char buffer[24];
  return std::string(buffer, put_hex_offset(buffer, static_cast<unsigned long>(value)));
}

}  // namespace vek
