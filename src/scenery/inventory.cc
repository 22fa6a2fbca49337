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

// The byte at `pos` (0 past the end).
unsigned char byte_in(ByteView record, long pos) {
  return static_cast<unsigned char>(byte_at(record, pos));
}

}  // namespace

void write_centre_lines(LineWriter& out, double east, double north) {
  out.item(" East  center: ").item(four_decimals(east)).item(" ").end_line();
  out.item(" North center: ").item(four_decimals(north)).item(" ").end_line();
}

namespace {

// The checkout line: kind, byte 10, the mark's first byte, 0, page.byte and
// the offset.
char* put_checkout(char* at, std::string_view end, long position, ByteView record) {
  at = put_padded_byte(put(at, " Checkout:"), byte_in(record, kKindPos));
  at = put_padded_byte(put(at, "/"), byte_in(record, kByte10Pos));
  at = put_padded_byte(put(at, "/"), byte_in(record, kAlteredMarkPos));
  at = put_page_byte_item(put(at, "/ 0 /"), position);  // the fourth is always 0
  at = put_hex_offset(put(at, " ("), static_cast<unsigned long>(position - 1));
  return put(put(at, ")"), end);
}

// An element's lines written at `at`: the end of them.
char* put_element_lines(char* at, std::string_view end, int type, int number, long position,
                        ByteView record, bool diagnose) {
  at = put(put_padded_number(at, number), "  ");
  if (shown_as_altered(record)) return put(put(at, "****"), end);
  at = put_padded_number(put(at, "  R:"), get_s16(record, kRangePos));
  const PlaceFixed place = place_fixed(element_place(type, false), record);
  at = put_four_decimals_fixed(put(at, " N:"), place.north);
  at = put_four_decimals_fixed(put(at, " E:"), place.east);
  const TypeLayout& layout = kLayouts[static_cast<size_t>(type)];
  if (layout.colour_pos > 0) {
    const auto colour = static_cast<unsigned char>(byte_in(record, layout.colour_pos) % 16);
    at = put_padded_byte(put(at, " Color:"), colour);
  }
  at = put(at, end);
  return diagnose ? put_checkout(at, end, position, record) : at;
}

}  // namespace

void write_element_lines(LineWriter& report, int type, int number, long position,
                         ByteView record, bool diagnose) {
  // The lines are built in place and go out whole, ended as the report
  // ends its lines. The widest: a number, the range and two coordinates
  // (below 49,152, ten characters each), a colour; or the checkout's five
  // numbers, page.byte and an offset.
  char line[192];
  const char* end = put_element_lines(line, report.line_end(), type, number, position, record, diagnose);
  report.whole_lines(std::string_view(line, static_cast<size_t>(end - line)));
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
