#include "run/command_file.h"

#include <algorithm>
#include <new>
#include <utility>

#include "common/fault.h"
#include "common/letter_case.h"

namespace vek {
namespace {
constexpr char kCR = '\r', kLF = '\n';

// How many bytes of `text` are a comma or `line_end`, counted in blocks
// that a byte can count.
size_t item_ends(ByteView text, char line_end) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto end = static_cast<unsigned char>(line_end);
  const size_t n = text.size();
  size_t ends = 0;
  for (size_t i = 0; i < n;) {
    const size_t stop = n - i > 64 ? i + 64 : n;
    unsigned char block = 0;
    for (; i < stop; ++i) {
      block = static_cast<unsigned char>(block + (bytes[i] == ',') + (bytes[i] == end));
    }
    ends += block;
  }
  return ends;
}

// What a byte inside an unquoted item is.
enum ByteKind : unsigned char {
  kKept,
  kEnd,      // it ends the item: a comma or a line end
  kDropped,  // no part of it: a NUL byte, or a line feed that ends no line
};

// The kinds of the 256 bytes, for a file whose line feeds end lines (it
// has no carriage return) or one whose line feeds are dropped, and the
// blanks skipped before an item.
struct ByteKinds {
  explicit constexpr ByteKinds(bool line_feeds_end_lines) : of{}, blank{} {
    of[static_cast<unsigned char>(',')] = kEnd;
    of[static_cast<unsigned char>(kCR)] = kEnd;
    of[static_cast<unsigned char>(kLF)] = line_feeds_end_lines ? kEnd : kDropped;
    of[0] = kDropped;
    blank[static_cast<unsigned char>(' ')] = true;
    blank[static_cast<unsigned char>('\t')] = true;
    blank[static_cast<unsigned char>(kLF)] = true;
  }
  ByteKind of[256];
  bool blank[256];
};
constexpr ByteKinds kLineFeedsEnd{true}, kLineFeedsDropped{false};

// Reads items one after another from the bytes of a command file. The
// NUL byte that follows the bytes of a string ends each scan at the end
// of the file: it is neither kept nor blank.
class ItemReader {
 public:
  // A file without any carriage return has its line feeds read as line
  // ends. `file` must outlive the reader.
  explicit ItemReader(const Bytes& file)
      : file_(file),
        kinds_(file.find(kCR) == Bytes::npos ? kLineFeedsEnd : kLineFeedsDropped),
        pos_(file.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {}

  // The next item; nothing but the end of the file left is the fatal fault
  // "Input past end of file".
  ItemSpan read_span() {
    const size_t n = file_.size();
    const char* const bytes = file_.data();  // bytes[n] is the NUL byte
    size_t at = pos_;
    while (kinds_.blank[static_cast<unsigned char>(bytes[at])]) ++at;
    if (at >= n) raise_fatal(kInputPastEnd);
    if (bytes[at] == '"') return quoted_span(at);
    const size_t start = at;
    size_t first_dropped = n;  // the first NUL byte or line feed
    for (;; ++at) {
      while (kind(bytes[at]) == kKept) ++at;
      if (at == n || kind(bytes[at]) == kEnd) break;
      if (first_dropped == n) first_dropped = at;
    }
    // NUL bytes and line feeds inside an item are dropped, and the blanks
    // then at its end: the item ends with its last other byte.
    size_t end = at;
    const auto trailing = [bytes](size_t i) {
      return bytes[i] == ' ' || bytes[i] == '\0' || bytes[i] == kLF;
    };
    while (end > start && trailing(end - 1)) --end;
    // Past the comma or line end that ended the item; a line feed after a
    // carriage return is a blank before the next.
    pos_ = at < n ? at + 1 : n;
    return {start, end - start, first_dropped < end, false};
  }

 private:
  ByteKind kind(char c) const { return kinds_.of[static_cast<unsigned char>(c)]; }

  // The item of the quote at `at`: up to the next quote or the end of the
  // file; blanks after it go.
  ItemSpan quoted_span(size_t at) {
    const size_t n = file_.size();
    const size_t close = file_.find('"', at + 1);
    const size_t end = close == ByteView::npos ? n : close;
    pos_ = close == ByteView::npos ? n : close + 1;
    while (pos_ < n && file_[pos_] == ' ') ++pos_;
    skip_item_end();
    return {at + 1, end - at - 1, false, true};
  }

  // Past the comma or line end at the reader's place, if one is there (a
  // carriage return with the line feed after it).
  void skip_item_end() {
    const size_t n = file_.size();
    if (pos_ >= n || kind(file_[pos_]) != kEnd) return;
    if (file_[pos_++] == kCR && pos_ < n && file_[pos_] == kLF) ++pos_;
  }

  const Bytes& file_;  // the caller's bytes, which outlive the reader
  const ByteKinds& kinds_;
  size_t pos_ = 0;
};

// True when the item of `span` is the END item ("END" or "end").
bool is_end_item(ByteView file, const ItemSpan& span, Bytes& scratch) {
  // Only an item of three bytes can be one, once the NUL bytes and line
  // feeds of a filtered one are dropped.
  if (span.filtered ? span.length < 3 : span.length != 3) return false;
  ByteView item = file.substr(span.start, span.length);
  if (span.filtered) {
    text_of(file, span, scratch);
    item = scratch;
  }
  return item == "END" || item == "end";
}

}  // namespace

std::vector<std::string> split_command_line(std::string_view tail, int maximum) {
  size_t i = 0;
  while (i < tail.size() && tail[i] == ' ') ++i;
  std::vector<std::string> words;
  bool in_word = false;
  for (; i < tail.size(); ++i) {
    char c = tail[i];
    if (c == '\0' || c == kCR) break;
    if (c == ' ' || c == '\t') {
      in_word = false;
      continue;
    }
    c = upper_letter(c);
    if (!in_word) {
      if (static_cast<int>(words.size()) == maximum) break;
      words.emplace_back();
      in_word = true;
    }
    words.back() += c;
  }
  return words;
}

void text_of(ByteView file, const ItemSpan& span, Bytes& text) {
  const ByteView kept = file.substr(span.start, span.length);
  if (!span.filtered) {
    text.assign(kept);
    return;
  }
  text.clear();
  for (const char c : kept) {
    if (c != '\0' && c != kLF) text += c;
  }
}

void CommandItems::start(Bytes file) {
  file_ = std::move(file);
  line_feeds_end_lines_ = file_.find(kCR) == Bytes::npos;
  places_.clear();
  wraps_.clear();
  wrap_at_ = std::uint64_t{1} << 32;
  line_at_ = 0;
  line_ = 1;
  count = 0;
  cursor = 0;
  // An item ends at a comma or a line end (or at a closing quote, which
  // few do): room for as many, reserved and not yet used, so that the
  // table seldom grows by copying.
  places_.reserve(1 + item_ends(file_, line_feeds_end_lines_ ? kLF : kCR));
}

void CommandItems::note_wrap() {
  wraps_.push_back(places_.size());
  wrap_at_ += std::uint64_t{1} << 32;
}

size_t CommandItems::wrapped_start(size_t index) const {
  // Each wrap at or before the item is 4 GiB more.
  const auto wraps = static_cast<std::uint64_t>(
      std::upper_bound(wraps_.begin(), wraps_.end(), index) - wraps_.begin());
  return static_cast<size_t>(wraps << 32 | places_[index].start);
}

bool CommandItems::byte_order_mark() const { return file_.starts_with(kByteOrderMark); }

Bytes CommandItems::item(long i) const {
  Bytes text;
  item_into(i, text);
  return text;
}

void CommandItems::item_into(long i, Bytes& text) const {
  if (i < 1 || i > size()) {
    text.clear();
    return;
  }
  text_of(file_, place(i), text);
}

ByteView CommandItems::placed_view(long i, Bytes& scratch) const {
  if (i < 1 || i > size()) return {};
  const ItemSpan item = place(i);
  if (!item.filtered) return ByteView(file_).substr(item.start, item.length);
  text_of(file_, item, scratch);
  return scratch;
}

CommandItems::Span CommandItems::span(long i) const {
  if (i < 1 || i > size()) return {};
  const ItemSpan item = place(i);
  const size_t start = item.start;
  const ByteView file(file_);
  // Read again from its first byte, as the reader read it.
  if (item.quoted) {
    const size_t close = file.find('"', start);
    return {start - 1, close == ByteView::npos ? file.size() : close + 1};
  }
  size_t end = start;
  while (end < file.size() && file[end] != ',' && file[end] != kCR &&
         !(line_feeds_end_lines_ && file[end] == kLF)) {
    ++end;
  }
  return {start, end};
}

long CommandItems::line(long i) const {
  if (size() == 0) return 0;
  if (i < 1 || i > size()) i = size();
  const size_t to = place(i).start;
  for (; line_at_ < to; ++line_at_) line_ += ends_line(file_, line_at_);
  for (; line_at_ > to; --line_at_) line_ -= ends_line(file_, line_at_ - 1);
  return line_;
}

bool ends_line(ByteView text, size_t pos) {
  const char c = text[pos];
  return c == kLF || (c == kCR && (pos + 1 >= text.size() || text[pos + 1] != kLF));
}

void load_command_file(Bytes file, CommandItems& items) {
  items.start(std::move(file));
  const ByteView text = items.file();
  ItemReader reader(items.file());
  Bytes scratch;
  for (;;) {
    ItemSpan span;
    do {
      span = reader.read_span();
    } while (span.length == 0);
    items.add(span.start, span.length, span.filtered, span.quoted);
    if (is_end_item(text, span, scratch)) {
      items.count = items.size() - 1;
      return;
    }
  }
}

}  // namespace vek
