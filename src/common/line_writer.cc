#include "common/line_writer.h"

#include <string>

namespace vek {

LineWriter& LineWriter::zone_tab() {
  const long next = (column_ / kZoneWidth + 1) * kZoneWidth;
  if (width_ > 0 && next >= width_) return end_line();
  emit(std::string_view("              ", static_cast<size_t>(next - column_)));
  column_ = next;
  return *this;
}

}  // namespace vek
