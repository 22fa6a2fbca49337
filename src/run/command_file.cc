#include "run/command_file.h"

#include <new>
#include <utility>

#include "common/fault.h"
#include "common/letter_case.h"

namespace vek {
namespace {
constexpr char kCR = '\r', kLF = '\n';

// How many commas, carriage returns and line feeds `text` holds, counted
// in blocks that a byte can count.
size_t item_ends(ByteView text) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t ends = 0;
  for (size_t i = 0; i < n;) {
    const size_t stop = n - i > 64 ? i + 64 : n;
    unsigned char block = 0;
    for (; i < stop; ++i) {
      block = static_cast<unsigned char>(block + (bytes[i] == ',') + (bytes[i] == kCR) +
                                         (bytes[i] == kLF));
    }
    ends += block;
  }
  return ends;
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

ItemReader::ItemReader(ByteView file)
    : file_(file),
      line_feeds_end_lines_(file.find(kCR) == ByteView::npos),
      pos_(file.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {}

ItemSpan ItemReader::read_span() {
  const size_t n = file_.size();
  while (pos_ < n && (file_[pos_] == ' ' || file_[pos_] == '\t' || file_[pos_] == kLF)) ++pos_;
  if (pos_ >= n) raise_fatal(kInputPastEnd);
  auto consume_line_end = [&] {
    if (pos_ < n && file_[pos_] == ',') {
      ++pos_;
    } else if (pos_ < n && is_line_end(file_[pos_])) {
      if (file_[pos_++] == kCR && pos_ < n && file_[pos_] == kLF) ++pos_;
    }
  };
  if (file_[pos_] == '"') {
    const size_t close = file_.find('"', pos_ + 1);
    const size_t end = close == Bytes::npos ? n : close;
    const ItemSpan span{pos_ + 1, end - pos_ - 1, false, true};
    pos_ = close == Bytes::npos ? n : close + 1;
    while (pos_ < n && file_[pos_] == ' ') ++pos_;
    consume_line_end();
    return span;
  }
  const size_t start = pos_;
  const char* const bytes = file_.data();
  size_t first_dropped = n;  // the first NUL byte or line feed
  for (; pos_ < n; ++pos_) {
    const char c = bytes[pos_];
    if (c == ',' || is_line_end(c)) break;
    if ((c == '\0' || c == kLF) && first_dropped == n) first_dropped = pos_;
  }
  // NUL bytes and line feeds inside an item are dropped, and the blanks
  // then at its end: the item ends with its last other byte.
  size_t end = pos_;
  while (end > start && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0' || bytes[end - 1] == kLF)) {
    --end;
  }
  consume_line_end();
  return {start, end - start, first_dropped < end, false};
}

void ItemReader::text_of(ByteView file, const ItemSpan& span, Bytes& text) {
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
  starts_.clear();
  lengths_.clear();
  line_at_ = 0;
  line_ = 1;
  count = 0;
  cursor = 0;
  // Every item ends at a comma or a line end: room for as many, reserved
  // and not yet used, so that the tables never grow by copying.
  const size_t ends = 1 + item_ends(file_);
  starts_.reserve(ends);
  lengths_.reserve(ends);
}

void CommandItems::add(size_t start, size_t length, bool filtered, bool quoted) {
  if (length > kLength) throw std::bad_alloc();  // an item of a GiB
  starts_.push_back(start);
  lengths_.push_back(static_cast<std::uint32_t>(length) | (filtered ? kFiltered : 0) |
                     (quoted ? kQuoted : 0));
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
  const std::uint32_t length = lengths_[static_cast<size_t>(i - 1)];
  ItemReader::text_of(file_,
                      {starts_[static_cast<size_t>(i - 1)], length & kLength,
                       (length & kFiltered) != 0, (length & kQuoted) != 0},
                      text);
}

ByteView CommandItems::item_view(long i, Bytes& scratch) const {
  if (i < 1 || i > size()) return {};
  const std::uint32_t length = lengths_[static_cast<size_t>(i - 1)];
  const size_t start = starts_[static_cast<size_t>(i - 1)];
  if ((length & kFiltered) == 0) return ByteView(file_).substr(start, length & kLength);
  item_into(i, scratch);
  return scratch;
}

CommandItems::Span CommandItems::span(long i) const {
  if (i < 1 || i > size()) return {};
  const size_t start = starts_[static_cast<size_t>(i - 1)];
  const ByteView file(file_);
  // Read again from its first byte, as the reader read it.
  if ((lengths_[static_cast<size_t>(i - 1)] & kQuoted) != 0) {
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
  const size_t to = starts_[static_cast<size_t>(i - 1)];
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
  const Bytes& text = items.file();
  ItemReader reader(text);
  for (;;) {
    ItemSpan span;
    do {
      span = reader.read_span();
    } while (span.length == 0);
    items.add(span.start, span.length, span.filtered, span.quoted);
    // Only an item of three bytes can be the END item, once the NUL bytes
    // and line feeds of a filtered one are dropped.
    const bool may_end = span.filtered ? span.length >= 3 : span.length == 3;
    Bytes item;
    if (may_end) ItemReader::text_of(text, span, item);
    if (item == "END" || item == "end") {
      items.count = items.size() - 1;
      return;
    }
  }
}

}  // namespace vek
