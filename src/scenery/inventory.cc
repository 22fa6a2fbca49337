#include "scenery/inventory.h"

#include <string>

#include "common/padded_number.h"
#include "scenery/encodings.h"
#include "scenery/scenery_format.h"

namespace vek {

void write_centre_lines(LineWriter& out, double east, double north) {
  out.item(" East  center: ").item(four_decimals(east)).item(" ").end_line();
  out.item(" North center: ").item(four_decimals(north)).item(" ").end_line();
}

void write_element_lines(LineWriter& report, int type, int number, long position,
                         ByteView record, bool diagnose) {
  // The report's lines have no width, so each line goes out as one item.
  const TypeLayout& layout = kLayouts[static_cast<size_t>(type)];
  std::string line;
  line.reserve(64);
  append_padded_number(line, number);
  line += "  ";
  if (bytes_at(record, kAlteredMarkPos, static_cast<long>(kAlteredMark.size())) == kAlteredMark) {
    line += "****";
    report.line(line);
    return;
  }
  line += "  R:";
  append_padded_number(line, get_s16(record, kRangePos));
  line += " N:";
  append_four_decimals(line, decode_coordinate(bytes_at(record, layout.north_pos, kCodeLength)));
  line += " E:";
  append_four_decimals(line, decode_coordinate(bytes_at(record, layout.east_pos, kCodeLength)));
  if (layout.colour_pos > 0) {
    line += " Color:";
    append_padded_number(line, byte_at(record, layout.colour_pos) % 16);
  }
  report.line(line);
  if (!diagnose) return;
  line = " Checkout:";
  append_padded_number(line, byte_at(record, kKindPos));
  line += "/";
  append_padded_number(line, byte_at(record, kByte10Pos));
  line += "/";
  append_padded_number(line, byte_at(record, kAlteredMarkPos));
  line += "/";
  append_padded_number(line, 0);
  line += "/";
  line += page_byte_item(position);
  line += " (";
  line += hex_offset(position - 1);
  line += ")";
  report.line(line);
}

void write_type_summary(LineWriter& console, LineWriter& report, ByteView class_name,
                        int count) {
  console.item(" # of ").item(class_name).item(": ").item(padded_number(count)).end_line();
  report.line(" -----------------");
  report.item(" Object class: ").item(class_name).item(" total: ").item(padded_number(count)).end_line();
  report.end_line();
}

void write_total(LineWriter& console, LineWriter& report, long total) {
  const std::string rule(69, '=');
  console.line(rule).item("             Total:").item(padded_number(total)).end_line();
  report.line(rule).item("              Total:").item(padded_number(total)).end_line();
}

}  // namespace vek
