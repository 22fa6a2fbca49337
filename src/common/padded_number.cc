#include "common/padded_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "common/letter_case.h"

namespace vek {

void append_padded_number(std::string& out, long value) {
  const unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  char buffer[24];
  buffer[0] = value < 0 ? '-' : ' ';
  char* end = std::to_chars(buffer + 1, buffer + sizeof buffer - 1, magnitude).ptr;
  *end++ = ' ';
  out.append(buffer, end);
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

// `text` right-aligned in the ten characters of the field, or "%" and the
// text when it does not fit.
void append_right_aligned(std::string& out, const char* text, size_t size) {
  if (size > 10) {
    out += '%';
  } else {
    out.append(10 - size, ' ');
  }
  out.append(text, size);
}

}  // namespace

void append_four_decimals(std::string& out, double value) {
  const double scaled = std::round(value * 10000.0);  // ties away from zero
  const double magnitude = std::fabs(scaled);
  if (magnitude < 9e15) {
    // Whole numbers below 2^53 are exact: the digits of the integer part and
    // of the four decimals, written from the right.
    const auto whole = static_cast<long long>(magnitude);
    char digits[32];
    char* start = std::to_chars(digits + 1, digits + sizeof digits, whole / 10000).ptr;
    auto decimals = static_cast<int>(whole % 10000);
    *start = '.';
    for (int i = 4; i >= 1; --i, decimals /= 10) start[i] = static_cast<char>('0' + decimals % 10);
    char* end = start + 5;
    char* first = digits + 1;
    if (value < 0) *--first = '-';
    append_right_aligned(out, first, static_cast<size_t>(end - first));
    return;
  }
  char buffer[400];
  const int size = std::snprintf(buffer, sizeof buffer, "%s%.0f.%04.0f", value < 0 ? "-" : "",
                                 std::floor(magnitude / 10000.0), std::fmod(magnitude, 10000.0));
  append_right_aligned(out, buffer, size > 0 ? static_cast<size_t>(size) : 0);
}

std::string four_decimals(double value) {
  std::string text;
  append_four_decimals(text, value);
  return text;
}

std::string hex_offset(long value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long>(value), 16).ptr;
  std::string text(buffer, end);
  for (char& c : text) c = upper_letter(c);
  return text;
}

}  // namespace vek
