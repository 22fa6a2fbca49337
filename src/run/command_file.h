// The command line and the command file: the base name, the items of the
// file, and the cursor through them that every command takes its argument
// items from.
#ifndef VEK_RUN_COMMAND_FILE_H_
#define VEK_RUN_COMMAND_FILE_H_

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace vek {

// Where an item lies in the bytes of a command file: its text is the
// `length` bytes from `start`, with NUL bytes and line feeds dropped when
// `filtered`.
struct ItemSpan {
  size_t start = 0;
  size_t length = 0;
  bool filtered = false;
  bool quoted = false;  // quotes enclose it (`start` follows the first)
};

// The text of `span` in `file`, into `text`.
void text_of(ByteView file, const ItemSpan& span, Bytes& text);

// The loaded command items and the one cursor through them. The items are
// kept as places in the command file's bytes, so that a file of any size
// takes little more than its own size in memory.
class CommandItems {
 public:
  CommandItems() = default;
  // Takes the bytes that the items lie in; no item yet.
  void start(Bytes file);
  // The command file's bytes.
  const Bytes& file() const { return file_; }
  // Adds the `length` bytes from `start` as the next item; with `filtered`,
  // the NUL bytes and line feeds among them are no part of it; `quoted`
  // when quotes enclose them.
  void add(size_t start, size_t length, bool filtered, bool quoted) {
    if (length > kLength) throw std::bad_alloc();  // an item of a GiB
    while (std::uint64_t{start} >= wrap_at_) note_wrap();
    places_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length) |
                                                              (filtered ? kFiltered : 0) |
                                                              (quoted ? kQuoted : 0)});
  }

  // Items stored, the END item included: items 1 to size().
  long size() const { return static_cast<long>(places_.size()); }
  // Where item `i` (1 to size()) lies in the file.
  ItemSpan place(long i) const {
    const auto index = static_cast<size_t>(i - 1);
    const Place place = places_[index];
    const size_t start = wraps_.empty() ? place.start : wrapped_start(index);
    return {start, place.length & kLength, (place.length & kFiltered) != 0,
            (place.length & kQuoted) != 0};
  }
  // Item `i` (1 to size()); empty outside them.
  Bytes item(long i) const;
  // The same into `text`, which keeps its room.
  void item_into(long i, Bytes& text) const;
  // The same as a view: of the file's bytes, or of `scratch` when bytes of
  // the item are dropped.
  ByteView item_view(long i, Bytes& scratch) const {
    if (i >= 1 && i <= size() && wraps_.empty()) {
      const Place place = places_[static_cast<size_t>(i - 1)];
      if ((place.length & kFiltered) == 0) {
        return ByteView(file_.data() + place.start, place.length & kLength);
      }
    }
    return placed_view(i, scratch);
  }
  // The line of the file where item `i` begins, as an editor counts lines
  // (items split by commas share theirs); past the last item, the last
  // item's line, 0 when there is none.
  long line(long i) const;
  // Where item `i` (1 to size()) was read in the file: from its first
  // byte up to the byte after its last, quotes included.
  struct Span {
    size_t begin = 0, end = 0;
  };
  Span span(long i) const;

  // The file begins with a UTF-8 byte-order mark, which no item holds.
  bool byte_order_mark() const;

  long count = 0;   // items before the END item
  long cursor = 0;  // the item being executed or the last argument taken

 private:
  static constexpr std::uint32_t kFiltered = 1u << 31, kQuoted = 1u << 30;
  static constexpr std::uint32_t kLength = kQuoted - 1;
  Bytes file_;
  bool line_feeds_end_lines_ = false;  // the file has no carriage return
  // Each item's place in 8 bytes: the low 32 bits of its start, and its
  // length with the flags kFiltered and kQuoted.
  struct Place {
    std::uint32_t start;
    std::uint32_t length;
  };
  std::vector<Place> places_;
  // The first item of each further 4 GiB of the file, in order: none in a
  // smaller file.
  std::vector<size_t> wraps_;
  std::uint64_t wrap_at_ = std::uint64_t{1} << 32;  // where the next wrap lies
  void note_wrap();
  ByteView placed_view(long i, Bytes& scratch) const;
  size_t wrapped_start(size_t index) const;
  // The last line asked for, to count on from: at `line_at_` lies the
  // start of line `line_` (counted as line() counts).
  mutable size_t line_at_ = 0;
  mutable long line_ = 1;
};

// True when the byte at `pos` ends a line as an editor counts lines: a
// line feed, or a carriage return that no line feed follows.
bool ends_line(ByteView text, size_t pos);

// The words of a command tail: leading blanks skipped, a-z made upper case,
// the tail ending at the first NUL or carriage return; blanks and tabs
// separate words, and the scan stops at the first character of the word
// after `maximum`.
std::vector<std::string> split_command_line(std::string_view tail, int maximum);

// The three bytes that an editor may put before the first line of a text
// it saves as UTF-8. No command file of DOS begins with them; the reader
// skips them, where they would make the first item a comment.
inline constexpr ByteView kByteOrderMark = "\xEF\xBB\xBF";

// Fills `items` from the file's items up to the END item ("END" or "end"),
// dropping empty items; a file without one is "Input past end of file",
// raised with the items before its end filled in.
void load_command_file(Bytes file, CommandItems& items);
inline void load_command_file(ByteView file, CommandItems& items) {
  load_command_file(Bytes(file), items);
}

// Advances the cursor and returns the item there (see item_view): past
// the last item the END item's text, past that empty text.
inline ByteView next_argument(CommandItems& items, Bytes& scratch) {
  ++items.cursor;
  return items.item_view(items.cursor, scratch);
}

}  // namespace vek
#endif  // VEK_RUN_COMMAND_FILE_H_
