#include "common/line_writer.h"

#include <string>

namespace vek {

LineWriter& LineWriter::item(std::string_view text) {
  if (width_ > 0 && column_ > 0 && column_ + static_cast<long>(text.size()) > width_) {
    end_line();
  }
  emit(text);
  column_ += static_cast<long>(text.size());
  return *this;
}

LineWriter& LineWriter::zone_tab() {
  const long next = (column_ / kZoneWidth + 1) * kZoneWidth;
  if (width_ > 0 && next >= width_) return end_line();
  emit(std::string_view("              ", static_cast<size_t>(next - column_)));
  column_ = next;
  return *this;
}

LineWriter& LineWriter::whole_lines(std::string_view text) {
  emit(text);
  column_ = 0;
  return *this;
}

LineWriter& LineWriter::end_line() {
  emit(line_end_);
  column_ = 0;
  return *this;
}

}  // namespace vek
