#include "run/command_file.h"

#include <utility>

#include "common/fault.h"
#include "common/letter_case.h"

namespace vek {
namespace {
constexpr char kCR = '\r', kLF = '\n';
}

bool ends_line(ByteView text, size_t pos) {
  const char c = text[pos];
  return c == kLF || (c == kCR && (pos + 1 >= text.size() || text[pos + 1] != kLF));
}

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
    : file_(file), line_feeds_end_lines_(file.find(kCR) == ByteView::npos) {}

Bytes ItemReader::read_item() {
  const size_t n = file_.size();
  while (pos_ < n && (file_[pos_] == ' ' || file_[pos_] == '\t' || file_[pos_] == kLF)) ++pos_;
  if (pos_ >= n) raise_fatal(kInputPastEnd);
  item_line_ = line_at(pos_);
  item_begin_ = pos_;
  auto consume_line_end = [&] {
    if (pos_ < n && file_[pos_] == ',') {
      ++pos_;
    } else if (pos_ < n && is_line_end(file_[pos_])) {
      if (file_[pos_++] == kCR && pos_ < n && file_[pos_] == kLF) ++pos_;
    }
  };
  Bytes item;
  if (file_[pos_] == '"') {
    const size_t close = file_.find('"', pos_ + 1);
    const size_t end = close == Bytes::npos ? n : close;
    item.assign(file_.substr(pos_ + 1, end - pos_ - 1));
    pos_ = close == Bytes::npos ? n : close + 1;
    item_end_ = pos_;
    while (pos_ < n && file_[pos_] == ' ') ++pos_;
    consume_line_end();
    return item;
  }
  const size_t start = pos_;
  while (pos_ < n && file_[pos_] != ',' && !is_line_end(file_[pos_])) ++pos_;
  item_end_ = pos_;
  // NUL bytes and line feeds inside an item are dropped.
  const ByteView span = file_.substr(start, pos_ - start);
  if (span.find_first_of(ByteView("\0\n", 2)) == ByteView::npos) {
    item.assign(span);
  } else {
    for (const char c : span) {
      if (c != '\0' && c != kLF) item += c;
    }
  }
  consume_line_end();
  while (!item.empty() && item.back() == ' ') item.pop_back();
  return item;
}

long ItemReader::line_at(size_t pos) {
  for (; counted_ < pos; ++counted_) {
    if (ends_line(file_, counted_)) ++line_;
  }
  return line_;
}

void load_command_file(ByteView file, CommandItems& items) {
  items.text.assign(file);
  ItemReader reader(items.text);
  items.items.assign(1, Bytes());
  items.lines.assign(1, 0);
  items.spans.assign(1, CommandItems::Span{});
  items.count = 0;
  for (;;) {
    Bytes item;
    do {
      item = reader.read_item();
    } while (item.empty());
    const bool end = item == "END" || item == "end";
    items.items.push_back(std::move(item));
    items.lines.push_back(reader.item_line());
    items.spans.push_back({reader.item_begin(), reader.item_end()});
    if (end) {
      items.count = static_cast<long>(items.items.size()) - 2;
      return;
    }
  }
}

Bytes next_argument(CommandItems& c) {
  ++c.cursor;
  if (c.cursor < 1 || c.cursor >= static_cast<long>(c.items.size())) return Bytes();
  return c.items[static_cast<size_t>(c.cursor)];
}

}  // namespace vek
