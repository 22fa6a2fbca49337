#include "common/line_writer.h"

#include <string>

namespace vek {

LineWriter& LineWriter::item(std::string_view text) {
  if (width_ > 0 && column_ > 0 && column_ + static_cast<long>(text.size()) > width_) {
    end_line();
  }
  sink_(text);
  column_ += static_cast<long>(text.size());
  return *this;
}

LineWriter& LineWriter::zone_tab() {
  const long next = (column_ / kZoneWidth + 1) * kZoneWidth;
  if (width_ > 0 && next >= width_) return end_line();
  sink_(std::string(static_cast<size_t>(next - column_), ' '));
  column_ = next;
  return *this;
}

LineWriter& LineWriter::whole_lines(std::string_view text) {
  sink_(text);
  column_ = 0;
  return *this;
}

LineWriter& LineWriter::end_line() {
  sink_(line_end_);
  column_ = 0;
  return *this;
}

}  // namespace vek
