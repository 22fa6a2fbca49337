/*
 * Cuts the incoming byte stream into frames. Bytes gather in `pending_`, and `start_` marks the
 * first one not yet consumed; next() reads a header there, takes the body behind it and moves
 * `start_` on. A damaged header gives a frame with an error text and no body. One call gives at
 * most one frame, so after feed() next() has to be called until it returns nullopt.
 */
#include "lsp/message_reader.h"

#include <algorithm>
#include "common/letter_case.h"

namespace vek {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The decimal length of a Content-Length line; nullopt for anything else.
std::optional<size_t> length_of(std::string_view value) {
  value = trimmed(value);
  // Twelve digits keep the value below 10^12, so the sum cannot overflow a 64-bit size_t.
  if (value.empty() || value.size() > 12) return std::nullopt;
  size_t n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<size_t>(c - '0');
  }
  return n;
}

}  // namespace

bool MessageReader::header(size_t& header_end, std::optional<size_t>& length,
                           std::string& error) const {
  const size_t end = pending_.find("\r\n\r\n", start_);
  if (end == std::string::npos) return false;
  header_end = end + 4;
  std::string_view lines(pending_.data() + start_, end - start_);
  bool seen = false;
  while (!lines.empty()) {
    const size_t stop = lines.find("\r\n");
    const std::string_view line = lines.substr(0, stop);
    // The last line has no CR LF left, as the search above cut it off; it empties `lines` and so
    // ends the loop.
    lines = stop == std::string_view::npos ? std::string_view() : lines.substr(stop + 2);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      error = "a header line without a colon";
      continue;
    }
    if (!same_letters(trimmed(line.substr(0, colon)), "Content-Length")) continue;
    seen = true;
    length = length_of(line.substr(colon + 1));
    if (!length) error = "a Content-Length that is no length";
  }
  if (!seen && error.empty()) error = "a header without Content-Length";
  // `length` stays set although the body is refused, so that next() knows how many bytes to skip.
  if (length && *length > kLargestBody) error = "a body longer than the server takes";
  return true;
}

std::optional<Frame> MessageReader::next() {
  // A refused body may come in pieces: with 100 bytes to skip and 30 pending, the 30 are dropped
  // and no header is looked for until the other 70 have come.
  if (skipping_ > 0) {
    const size_t skipped = std::min(skipping_, pending());
    start_ += skipped;
    skipping_ -= skipped;
    compact();
    if (skipping_ > 0) return std::nullopt;
  }
  size_t header_end = 0;
  std::optional<size_t> length;
  std::string error;
  if (!header(header_end, length, error)) {
    if (pending() <= kLongestHeader) {
      compact();
      return std::nullopt;
    }
    // No header is that long: the bytes so far are dropped.
    start_ = pending_.size();
    compact();
    return Frame{"", "a header longer than the server takes"};
  }
  if (!error.empty()) {
    start_ = header_end;
    if (length) skipping_ = *length;
    compact();
    return Frame{"", error};
  }
  // `start_` has not moved, so the next call reads the same header again and finds more of the
  // body.
  if (pending_.size() - header_end < *length) return std::nullopt;
  Frame frame{pending_.substr(header_end, *length), ""};
  start_ = header_end + *length;
  compact();
  return frame;
}

// Erasing the front moves all bytes behind it, so it waits until the consumed part is over 4096
// bytes and over half of the buffer: 5000 of 8000 are erased, 5000 of 20000 stay.
void MessageReader::compact() {
  if (start_ == 0) return;
  if (start_ >= pending_.size()) {
    pending_.clear();
  } else if (start_ > 4096 && start_ * 2 > pending_.size()) {
    pending_.erase(0, start_);
  } else {
    return;
  }
  start_ = 0;
}

}  // namespace vek
