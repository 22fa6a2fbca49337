/*
 * Checks JSON syntax by recursive descent and builds no values: a single cursor moves over the
 * text, and a grammar rule either moves it past what it matched or returns false. A false goes
 * straight up to the caller without backtracking, so the cursor's place after a failure means
 * nothing. White space is skipped by the rules around a value, and the text passes only if the
 * cursor stops exactly at its end.
 */
#include "support/json_syntax.h"

#include <cstring>

namespace vek {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  bool document() {
    space();
    if (!value(0)) return false;
    space();
    return at_ == s_.size();
  }

 private:
  bool value(int depth) {
    // The depth limit bounds the recursion: the outermost value has depth 0, so 65 nested brackets
    // pass and a 66th fails.
    if (depth > 64 || at_ >= s_.size()) return false;
    switch (s_[at_]) {
      case '{':
        return object(depth);
      case '[':
        return array(depth);
      case '"':
        return string();
      case 't':
        return word("true");
      case 'f':
        return word("false");
      case 'n':
        return word("null");
      default:
        return number();
    }
  }
  bool object(int depth) {
    ++at_;
    space();
    if (take('}')) return true;
    do {
      space();
      // string() skips its first character unseen, so the opening quote is checked here.
      if (at_ >= s_.size() || s_[at_] != '"' || !string()) return false;
      space();
      if (!take(':')) return false;
      space();
      if (!value(depth + 1)) return false;
      space();
    } while (take(','));
    return take('}');
  }
  bool array(int depth) {
    ++at_;
    space();
    if (take(']')) return true;
    do {
      space();
      if (!value(depth + 1)) return false;
      space();
    } while (take(','));
    return take(']');
  }
  bool string() {
    ++at_;
    while (at_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        ++at_;
        if (at_ >= s_.size()) return false;
        const char e = s_[at_++];
        if (e == 'u') {
          for (int i = 0; i < 4; ++i, ++at_) {
            // strchr also matches the terminating zero of its list, so a zero byte in the text
            // needs its own test.
            if (at_ >= s_.size() || std::strchr("0123456789abcdefABCDEF", s_[at_]) == nullptr ||
                s_[at_] == '\0') {
              return false;
            }
          }
        } else if (std::strchr("\"\\/bfnrt", e) == nullptr || e == '\0') {
          return false;
        }
        continue;
      }
      // utf8() moves the cursor itself; c still holds the old byte, so the next line adds no
      // second step.
      if (c >= 0x80 && !utf8()) return false;
      if (c < 0x80) ++at_;
    }
    return false;
  }
  // One UTF-8 sequence of two to four bytes, no overlong form, no surrogate.
  bool utf8() {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s_[i]); };
    const unsigned char lead = b(at_);
    size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (n == 0 || lead > 0xF4 || at_ + n > s_.size()) return false;
    // The mask keeps the payload bits of the lead byte. For E2 82 AC, n is 3 and the mask 0x0F,
    // and code goes from 2 to 0x82 to 0x20AC.
    unsigned code = lead & (0xFFu >> (n + 1));
    for (size_t i = 1; i < n; ++i) {
      if ((b(at_ + i) & 0xC0) != 0x80) return false;
      code = code << 6 | (b(at_ + i) & 0x3F);
    }
    const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    at_ += n;
    return true;
  }
  bool number() {
    take('-');
    // After a leading zero only a point or an exponent can follow; in "01" the 1 is left for the
    // caller, which rejects it.
    if (take('0')) {
      // no more digits before the point
    } else if (!digits()) {
      return false;
    }
    if (take('.') && !digits()) return false;
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    return true;
  }
  bool digits() {
    const size_t start = at_;
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
    return at_ > start;
  }
  bool word(const char* w) {
    const size_t n = std::strlen(w);
    if (s_.substr(at_, n) != w) return false;
    at_ += n;
    return true;
  }
  bool take(char c) {
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void space() {
    while (at_ < s_.size() && std::strchr(" \t\r\n", s_[at_]) != nullptr && s_[at_] != '\0') ++at_;
  }

  std::string_view s_;
  size_t at_ = 0;
};

}  // namespace

bool is_json(std::string_view text) { return Parser(text).document(); }

}  // namespace vek
