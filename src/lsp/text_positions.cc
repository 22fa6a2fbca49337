/*
 * Converts between byte offsets in UTF-8 text and the protocol's positions, which count UTF-16
 * units. LineIndex finds the line starts once; position() and offset() then walk a single line
 * with measure(), character by character. apply_change() uses an index to replace a range of a
 * document.
 */
#include "lsp/text_positions.h"

#include <algorithm>

namespace vek {
namespace {

// The UTF-16 length of the character that begins with `lead`, and the
// bytes it takes in UTF-8. A byte that begins no UTF-8 character counts
// as one unit of one byte.
void measure(std::string_view text, size_t at, size_t& bytes, long& units) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t n = 1;
  if (lead >= 0xF0 && lead < 0xF8) {
    n = 4;
  } else if (lead >= 0xE0) {
    n = lead < 0xF0 ? 3 : 1;
  } else if (lead >= 0xC0) {
    n = 2;
  }
  for (size_t k = 1; k < n; ++k) {
    // A sequence cut short or broken counts as a single byte, so the walk goes on at the very next
    // one.
    if (at + k >= text.size() || (static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) {
      n = 1;
      break;
    }
  }
  bytes = n;
  // Four bytes make a surrogate pair: in "a", a four-byte character and "b", the "b" is at byte 5
  // but character 3.
  units = n == 4 ? 2 : 1;
}

}  // namespace

LineIndex::LineIndex(std::string_view text) : text_(text) {
  starts_.push_back(0);
  for (size_t i = 0; i < text.size(); ++i) {
    // The CR of a CR LF is passed over and its LF starts the line: "a\r\nb" has starts 0 and 3.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      starts_.push_back(i + 1);
    }
  }
}

std::string_view LineIndex::line(long n) const {
  if (n < 0 || n >= lines()) return {};
  const size_t begin = starts_[static_cast<size_t>(n)];
  size_t end = n + 1 < lines() ? starts_[static_cast<size_t>(n) + 1] : text_.size();
  while (end > begin && (text_[end - 1] == '\n' || text_[end - 1] == '\r')) --end;
  return text_.substr(begin, end - begin);
}

Position LineIndex::position(size_t offset) const {
  offset = std::min(offset, text_.size());
  // Finds the first start beyond the offset; the line before it holds the offset. As `starts_`
  // begins with 0, `n` is at least 0.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const long n = static_cast<long>(after - starts_.begin()) - 1;
  const size_t begin = starts_[static_cast<size_t>(n)];
  long character = 0;
  for (size_t at = begin; at < offset;) {
    size_t bytes = 1;
    long units = 1;
    measure(text_, at, bytes, units);
    at += bytes;
    character += units;
  }
  return {n, character};
}

size_t LineIndex::offset(Position p) const {
  if (p.line < 0) return 0;
  if (p.line >= lines()) return text_.size();
  const std::string_view l = line(p.line);
  const size_t begin = starts_[static_cast<size_t>(p.line)];
  size_t at = 0;
  long character = 0;
  // A character count that falls inside a surrogate pair gives the offset after the whole
  // character.
  while (at < l.size() && character < p.character) {
    size_t bytes = 1;
    long units = 1;
    measure(l, at, bytes, units);
    at += bytes;
    character += units;
  }
  return begin + at;
}

void apply_change(std::string& text, const TextRange& range, std::string_view replacement) {
  // The index views `text`, so both offsets are taken before the replacement and it is not used
  // afterwards.
  const LineIndex index(text);
  size_t begin = index.offset(range.start);
  size_t end = index.offset(range.end);
  if (end < begin) std::swap(begin, end);
  text.replace(begin, end - begin, replacement);
}

}  // namespace vek
