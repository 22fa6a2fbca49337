#include "common/padded_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vek {

std::string padded_number(long value) {
  const unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  std::string text(1, value < 0 ? '-' : ' ');
  text += std::to_string(magnitude);
  text += ' ';
  return text;
}

std::string padded_single(float value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.7G", std::fabs(static_cast<double>(value)));
  std::string digits = buffer;
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  return (value < 0 ? "-" : " ") + digits + " ";
}

std::string four_decimals(double value) {
  const double scaled = std::round(value * 10000.0);  // ties away from zero
  const double magnitude = std::fabs(scaled);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%s%.0f.%04.0f", value < 0 ? "-" : "",
                std::floor(magnitude / 10000.0), std::fmod(magnitude, 10000.0));
  const std::string text = buffer;
  if (text.size() > 10) return "%" + text;
  return std::string(10 - text.size(), ' ') + text;
}

std::string hex_offset(long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%lX", static_cast<unsigned long>(value));
  return buffer;
}

}  // namespace vek
