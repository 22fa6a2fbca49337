/*
 * Writes JSON into one growing string, with a stack of open containers that settles commas, line
 * breaks and indentation. Keys, values and opening brackets first pass through before_value, and a
 * key sets a flag so that its value follows without a separator. Nesting is not checked: callers
 * must pair each opening with its closing and write a key before each value in an object.
 */
#include "diff/json_writer.h"

#include "common/bytes.h"
#include "common/padded_number.h"

namespace vek {
namespace {

// The length of the UTF-8 sequence at `at`, or 0 when none starts there.
size_t utf8_length(std::string_view s, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  size_t n = 0;
  unsigned min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (at + n > s.size()) return 0;
  // Keeps the lead byte's payload bits: 5, 4 or 3 of them for n = 2, 3 or 4. E2 82 AC gives 2,
  // then 0x82, then 0x20AC.
  unsigned code = lead & (0x3Fu >> (n - 1));
  for (size_t i = 1; i < n; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  // Refuses overlong forms such as E0 80 80, the surrogates, and codes beyond Unicode's last one.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

void append_escape(std::string& out, unsigned value) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u00";
  out += kHex[(value >> 4) & 0xF];
  out += kHex[value & 0xF];
}

}  // namespace

std::string json_string(std::string_view bytes) {
  std::string out = "\"";
  for (size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x80) {
      const size_t n = utf8_length(bytes, i);
      if (n == 0) {
        append_escape(out, c);
        // Moves on by one byte only, so a valid sequence starting at the next byte is still found.
        ++i;
      } else {
        out.append(bytes.substr(i, n));
        i += n;
      }
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      append_escape(out, c);
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string four_decimals_json(double value) {
  std::string text = trim_blanks(four_decimals(value));
  if (!text.empty() && text[0] == '%') text.erase(0, 1);
  return text;
}

void JsonWriter::new_line() {
  out_ += '\n';
  out_.append(2 * levels_.size(), ' ');
}

void JsonWriter::before_value() {
  // The key has already placed the comma and the indentation for this value.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) out_ += level.one_line ? ", " : ",";
  if (!level.one_line) new_line();
  level.empty = false;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  before_value();
  out_ += json_string(name);
  out_ += ": ";
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::literal(std::string_view json) {
  before_value();
  out_ += json;
  return *this;
}

JsonWriter& JsonWriter::open(char bracket, bool one_line) {
  before_value();
  out_ += bracket;
  // A line break inside a one-line container would split its line, so the form passes down to
  // whatever is nested in it.
  const bool inside_one_line = !levels_.empty() && levels_.back().one_line;
  levels_.push_back({bracket == '{' ? '}' : ']', one_line || inside_one_line});
  return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
  // Needs an open container. Popping before new_line puts the closing bracket at the parent's
  // indentation.
  const Level level = levels_.back();
  levels_.pop_back();
  if (!level.empty && !level.one_line) new_line();
  out_ += bracket;
  if (levels_.empty()) out_ += '\n';
  return *this;
}

}  // namespace vek
