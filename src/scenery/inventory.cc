#include "scenery/inventory.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/padded_number.h"
#include "scenery/element_reading.h"
#include "scenery/encodings.h"
#include "scenery/scenery_format.h"

namespace vek {

namespace {

// Text written in place: each piece at the end of what came before.
// (The line end is a byte or two, mostly two.)
char* put(char* at, std::string_view text) {
  if (text.size() == 2) {
    std::memcpy(at, text.data(), 2);
    return at + 2;
  }
  for (const char c : text) *at++ = c;
  return at;
}
template <size_t N>
char* put(char* at, const char (&text)[N]) {
  std::memcpy(at, text, N - 1);
  return at + (N - 1);
}

}  // namespace

void write_centre_lines(LineWriter& out, double east, double north) {
  out.item(" East  center: ").item(four_decimals(east)).item(" ").end_line();
  out.item(" North center: ").item(four_decimals(north)).item(" ").end_line();
}

void write_element_lines(LineWriter& report, int type, int number, long position,
                         ByteView record, bool diagnose) {
  // Each line is built in place and goes out whole, ended as the report
  // ends its lines. The widest: a number, the range and two coordinates
  // (below 49,152, ten characters each), a colour; or the checkout's five
  // numbers, page.byte and an offset.
  const TypeLayout& layout = kLayouts[static_cast<size_t>(type)];
  const std::string& end = report.line_end();
  char line[192];
  char* at = put_padded_number(line, number);
  at = put(at, "  ");
  if (shown_as_altered(record)) {
    at = put(put(at, "****"), end);
    report.whole_lines(std::string_view(line, static_cast<size_t>(at - line)));
    return;
  }
  at = put_padded_number(put(at, "  R:"), get_s16(record, kRangePos));
  const PlaceFixed place = place_fixed(element_place(type, false), record);
  at = put_four_decimals_fixed(put(at, " N:"), place.north);
  at = put_four_decimals_fixed(put(at, " E:"), place.east);
  if (layout.colour_pos > 0) {
    at = put_padded_number(put(at, " Color:"), byte_at(record, layout.colour_pos) % 16);
  }
  at = put(at, end);
  if (diagnose) {
    at = put_padded_number(put(at, " Checkout:"), byte_at(record, kKindPos));
    at = put_padded_number(put(at, "/"), byte_at(record, kByte10Pos));
    at = put_padded_number(put(at, "/"), byte_at(record, kAlteredMarkPos));
    at = put_page_byte_item(put(at, "/ 0 /"), position);  // the fourth is always 0
    at = put_hex_offset(put(at, " ("), static_cast<unsigned long>(position - 1));
    at = put(put(at, ")"), end);
  }
  report.whole_lines(std::string_view(line, static_cast<size_t>(at - line)));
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
