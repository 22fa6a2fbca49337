// A line writer: items, zone tabs of 14 columns, and for the console the
// 80-column rule (an item that does not fit in the rest of a line that is
// not empty starts a new line).
#ifndef VEK_COMMON_PRINT_ZONES_H_
#define VEK_COMMON_PRINT_ZONES_H_

#include <functional>
#include <string>
#include <string_view>

namespace vek {

inline constexpr int kZoneWidth = 14;
inline constexpr int kConsoleWidth = 80;

class LineWriter {
 public:
  // `width` 0 means lines of any length (files).
  LineWriter(std::function<void(std::string_view)> sink, int width, std::string line_end)
      : sink_(std::move(sink)), width_(width), line_end_(std::move(line_end)) {}

  LineWriter& item(std::string_view text) {
    if (width_ > 0 && column_ > 0 && column_ + static_cast<long>(text.size()) > width_) {
      end_line();
    }
    emit(text);
    column_ += static_cast<long>(text.size());
    return *this;
  }
  LineWriter& zone_tab();
  LineWriter& end_line() {
    emit(line_end_);
    column_ = 0;
    if (when_full_ && buffer_->size() >= block_) when_full_();
    return *this;
  }
  // A whole line of one item.
  LineWriter& line(std::string_view text) { return item(text).end_line(); }
  // Passes on `text` that a writer of the same width and line end laid out
  // as whole lines, each ended; the current line must be empty.
  LineWriter& whole_lines(std::string_view text) {
    emit(text);
    column_ = 0;
    if (when_full_ && buffer_->size() >= block_) when_full_();
    return *this;
  }
  int width() const { return width_; }
  // The column the next item starts in; 0 at the start of a line.
  long column() const { return column_; }
  const std::string& line_end() const { return line_end_; }
  // From now on the text goes straight onto the end of `buffer` in place
  // of the sink; null: to the sink again. With `when_full`, that is called
  // at the end of a line once the buffer holds `block` bytes or more.
  void write_into(std::string* buffer, size_t block = 0, std::function<void()> when_full = {}) {
    buffer_ = buffer;
    block_ = block;
    when_full_ = buffer ? std::move(when_full) : nullptr;
  }

 private:
  void emit(std::string_view text) {
    if (buffer_) {
      buffer_->append(text);
    } else {
      sink_(text);
    }
  }
  std::function<void(std::string_view)> sink_;
  std::string* buffer_ = nullptr;
  size_t block_ = 0;
  std::function<void()> when_full_;
  int width_;
  std::string line_end_;
  long column_ = 0;
};

// Writes `value` as a padded number item (" 5 ", "-12 "), built on the
// stack.
LineWriter& number_item(LineWriter& out, long value);

// The two writers an operation writes to: the console and the report.
struct LineWriters {
  LineWriter& console;
  LineWriter& report;
};

}  // namespace vek
#endif  // VEK_COMMON_PRINT_ZONES_H_
