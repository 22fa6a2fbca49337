/*
 * Lays out number items and the tabs between zones of a line.
 */
#include "common/line_writer.h"

#include <string>

#include "common/padded_number.h"

namespace vek {

LineWriter& number_item(LineWriter& out, long value) {
  char text[24];
  const char* const end = put_padded_number(text, value);
  return out.item(std::string_view(text, static_cast<size_t>(end - text)));
}

LineWriter& LineWriter::zone_tab() {
  // Column 14 goes on to 28; at width 80, column 70 would reach 84, so the line ends.
  const long next = (column_ / kZoneWidth + 1) * kZoneWidth;
  if (width_ > 0 && next >= width_) return end_line();
  emit(std::string_view("              ", static_cast<size_t>(next - column_)));
  column_ = next;
  return *this;
}

}  // namespace vek
