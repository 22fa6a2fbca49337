#include "common/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/fault.h"

namespace vek {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int digit_value(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

double read_based(ByteView text, size_t i, int base) {
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int d = digit_value(text[i], base);
    if (d < 0) break;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (value > 0xFFFFFFFFu) raise_fatal(kOverflow);
  }
  if (value <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(value));
  return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

size_t skip_leading_blanks(ByteView text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  return i;
}

// The number at `i` when it is a plain decimal of up to 15 digits: a
// sign, digits, a point and more digits, and no exponent after them. Its
// digits as a whole number are exact as a real, and so is each power of
// ten up to 1E22: the one division rounds once, to the real that the
// general reading gives. Anything else is left to that reading.
std::optional<double> read_plain(ByteView text, size_t i) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const size_t n = text.size();
  const bool negative = i < n && text[i] == '-';
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::uint64_t digits = 0;
  size_t count = 0, decimals = 0;
  const auto add_digit = [&digits](char c) {
    digits = digits * 10 + static_cast<unsigned>(c - '0');
  };
  for (; i < n && is_digit(text[i]); ++i, ++count) add_digit(text[i]);
  if (i < n && text[i] == '.') {
    for (++i; i < n && is_digit(text[i]); ++i, ++decimals) add_digit(text[i]);
  }
  count += decimals;
  // More than 15 digits (past 19 the whole number wraps) go the general
  // way; no digit at all is no number.
  if (count == 0 || count > 15) return std::nullopt;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    return std::nullopt;
  }
  const double value = static_cast<double>(static_cast<std::int64_t>(digits)) / kTens[decimals];
  return negative ? -value : value;
}

// The number at `i` of `text` in any form `read_number` reads.
[[gnu::noinline]] double read_general(ByteView text, size_t i) {
  if (i < text.size() && text[i] == '&') {
    const char kind = i + 1 < text.size() ? text[i + 1] : '\0';
    if (kind == 'H' || kind == 'h') return read_based(text, i + 2, 16);
    if (kind == 'O' || kind == 'o') return read_based(text, i + 2, 8);
    return read_based(text, i + 1, 8);
  }
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool any_digit = false;
  while (i < text.size() && is_digit(text[i])) { number += text[i++]; any_digit = true; }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && is_digit(text[i])) { number += text[i++]; any_digit = true; }
  }
  if (!any_digit) return 0.0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool exponent_digit = false;
    while (j < text.size() && is_digit(text[j])) { exponent += text[j++]; exponent_digit = true; }
    if (exponent_digit) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  if (std::isinf(value)) raise_fatal(kOverflow);
  return value;
}

}  // namespace

bool begins_with_number(ByteView text) {
  size_t i = skip_leading_blanks(text);
  auto digit_at = [&](size_t at, int base) {
    return at < text.size() && digit_value(text[at], base) >= 0;
  };
  if (i < text.size() && text[i] == '&') {
    const char kind = i + 1 < text.size() ? text[i + 1] : '\0';
    if (kind == 'H' || kind == 'h') return digit_at(i + 2, 16);
    if (kind == 'O' || kind == 'o') return digit_at(i + 2, 8);
    return digit_at(i + 1, 8);
  }
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (digit_at(i, 10)) return true;
  return i < text.size() && text[i] == '.' && digit_at(i + 1, 10);
}

double read_number(ByteView text) {
  const size_t i = skip_leading_blanks(text);
  if (const std::optional<double> plain = read_plain(text, i)) return *plain;
  return read_general(text, i);
}

}  // namespace vek
