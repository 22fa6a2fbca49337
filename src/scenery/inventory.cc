#include "scenery/inventory.h"

#include <string>

#include "common/padded_number.h"
#include "scenery/encodings.h"
#include "scenery/scenery_format.h"

namespace vek {

void write_element_lines(LineWriter& report, int type, int number, long position,
                         ByteView record, bool diagnose) {
  const TypeLayout& layout = kLayouts[static_cast<size_t>(type)];
  report.item(padded_number(number)).item("  ");
  if (bytes_at(record, kAlteredMarkPos, static_cast<long>(kAlteredMark.size())) == kAlteredMark) {
    report.item("****").end_line();
    return;
  }
  report.item("  R:").item(padded_number(get_s16(record, kRangePos)));
  report.item(" N:").item(four_decimals(decode_coordinate(bytes_at(record, layout.north_pos, kCodeLength))));
  report.item(" E:").item(four_decimals(decode_coordinate(bytes_at(record, layout.east_pos, kCodeLength))));
  if (layout.colour_pos > 0) {
    report.item(" Color:").item(padded_number(byte_at(record, layout.colour_pos) % 16));
  }
  report.end_line();
  if (!diagnose) return;
  report.item(" Checkout:")
      .item(padded_number(byte_at(record, kKindPos))).item("/")
      .item(padded_number(byte_at(record, kByte10Pos))).item("/")
      .item(padded_number(byte_at(record, kAlteredMarkPos))).item("/")
      .item(padded_number(0)).item("/")
      .item(padded_single(page_byte(position)))
      .item(" (").item(hex_offset(position - 1)).item(")")
      .end_line();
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
