#include "common/padded_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "common/letter_case.h"

namespace vek {

std::string padded_number(long value) {
  const unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  char buffer[24];
  buffer[0] = value < 0 ? '-' : ' ';
  char* end = std::to_chars(buffer + 1, buffer + sizeof buffer - 1, magnitude).ptr;
  *end++ = ' ';
  return std::string(buffer, end);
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

std::string four_decimals(double value) {
  const double scaled = std::round(value * 10000.0);  // ties away from zero
  const double magnitude = std::fabs(scaled);
  std::string text = value < 0 ? "-" : "";
  if (magnitude < 9e15) {
    // Whole numbers below 2^53 are exact: the digits of the integer part and
    // of the four decimals.
    const auto whole = static_cast<long long>(magnitude);
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole / 10000).ptr;
    text.append(buffer, end);
    const auto decimals = static_cast<int>(whole % 10000);
    text += '.';
    text += static_cast<char>('0' + decimals / 1000);
    text += static_cast<char>('0' + decimals / 100 % 10);
    text += static_cast<char>('0' + decimals / 10 % 10);
    text += static_cast<char>('0' + decimals % 10);
  } else {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f.%04.0f", std::floor(magnitude / 10000.0),
                  std::fmod(magnitude, 10000.0));
    text += buffer;
  }
  if (text.size() > 10) return "%" + text;
  return std::string(10 - text.size(), ' ') + text;
}

std::string hex_offset(long value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long>(value), 16).ptr;
  std::string text(buffer, end);
  for (char& c : text) c = upper_letter(c);
  return text;
}

}  // namespace vek
