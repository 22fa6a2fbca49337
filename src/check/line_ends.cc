#include "check/line_ends.h"

#include "check/finding_text.h"

namespace vek {
namespace {

constexpr char kCR = '\r', kLF = '\n';

bool lone_line_feed(ByteView text, size_t pos) {
  return text[pos] == kLF && (pos == 0 || text[pos - 1] != kCR);
}

// How the lines of `text` end, but for those that end in a line feed
// alone: "CR LF", or "CR" when no line ends in the pair.
const char* other_line_ends(ByteView text) {
  return text.find("\r\n") != ByteView::npos ? "CR LF" : "CR";
}

}  // namespace

std::vector<JoinedLines> joined_lines(const CommandItems& items) {
  const ByteView text = items.file();
  std::vector<JoinedLines> found;
  if (text.find(kCR) == ByteView::npos) return found;  // every line feed ends a line
  for (long i = 1; i <= items.size(); ++i) {
    const CommandItems::Span span = items.span(i);
    // The item's pieces, one per line an editor shows, and the lines that
    // end in a line feed alone.
    std::vector<Bytes> pieces;
    std::vector<long> lone;
    long line = items.line(i), last_line = line;
    size_t from = span.begin;
    auto piece_up_to = [&](size_t end) {
      ByteView piece = text.substr(from, end - from);
      if (!piece.empty() && piece.back() == kCR) piece.remove_suffix(1);
      if (Bytes bare = trim_blanks(piece); !bare.empty()) {
        pieces.push_back(std::move(bare));
        last_line = line;
      }
    };
    for (size_t pos = span.begin; pos < span.end; ++pos) {
      if (!ends_line(text, pos)) continue;
      if (lone_line_feed(text, pos)) lone.push_back(line);
      piece_up_to(pos);
      from = pos + 1;
      ++line;
    }
    if (lone.empty()) continue;
    piece_up_to(span.end);
    if (pieces.size() < 2) continue;  // a line feed at an item's end joins nothing
    // Only a line feed between two pieces joins them; quotes may join the rest.
    std::erase_if(lone, [&](long l) { return l >= last_line; });
    if (lone.empty()) continue;
    const std::string ends = lone.size() == 1 ? " ends" : " end";
    const std::vector<std::string_view> shown(pieces.begin(), pieces.end());
    found.push_back({items.line(i),
                     alternatives(shown, "and") + " on lines " + std::to_string(items.line(i)) +
                         "-" + std::to_string(last_line) + " are read as one item " +
                         quoted(items.item(i)) + ": " + line_list(lone) + ends +
                         " in LF alone, the file's other lines in " + other_line_ends(text)});
  }
  return found;
}

long last_line_of(const CommandItems& items, long item) {
  if (item < 1 || item > items.size()) return items.line(items.size());
  long line = items.line(item);
  const CommandItems::Span span = items.span(item);
  for (size_t pos = span.begin; pos + 1 < span.end; ++pos) line += ends_line(items.file(), pos);
  return line;
}

}  // namespace vek
