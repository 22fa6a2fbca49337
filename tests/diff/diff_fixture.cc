#include "diff/diff_fixture.h"

#include "scenery/encodings.h"
#include "support/bytes_of.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

SceneryBuilder common_part() {
  SceneryBuilder b;
  b.centre_north = 16390.25;
  b.centre_east = 16380.5;
  b.add(1, make_record(1, 62, 20, 4, 16390, 16380));
  return b;
}

}  // namespace

Bytes before_scenery() {
  SceneryBuilder b = common_part();
  b.add(2, make_area(2, 4, 10));
  b.add(2, make_area(2, 5, 20));
  b.add(2, make_area(2, 1, 30));
  b.add(5, make_line({{0, 0}, {30, 40}, {50, 60}}, 4));
  b.add(5, make_line({{0, 0}, {30, 40}}, 9));
  b.add(5, make_line({{0, 0}, {10, 10}}, 1));
  b.add(9, make_record(9, 9, 40, 7, 16391, 16381));
  return b.build();
}

Bytes after_scenery() {
  SceneryBuilder b = common_part();
  b.centre_north = 16391;
  b.header_unread = Bytes("\x01\0\0\0\0\0", 6);
  // Polygon 1: another colour and four other bytes; polygon 2: its range,
  // its north and the high bits of its colour byte; polygon 3 gone.
  Bytes polygon1 = make_area(2, 2, 10);
  put_bytes(polygon1, 31, "\xee\xee\xee\xee");
  b.add(2, polygon1);
  Bytes polygon2 = make_area(2, 5, 300);
  put_bytes(polygon2, 12, encode_coordinate(16392.5));
  put_bytes(polygon2, 27, "\x15");
  b.add(2, polygon2);
  // Line 1 recoloured, the last byte of its points changed; line 2 a
  // taxiway; line 3 with other points.
  const Bytes line1 = make_line({{0, 0}, {30, 40}, {50, 60}}, 4);
  Bytes recoloured = line1.substr(0, 23) + line_program_bytes(2, 6, 0) + line1.substr(25);
  put_u16(recoloured, 2, 70);
  put_bytes(recoloured, 70, "\x07");
  b.add(5, recoloured);
  Bytes taxiway = make_line({{0, 0}, {30, 40}}, 9).substr(0, 23) + line_program_bytes(9, 13, 8) +
                  bytes_of({42, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 40, 0, 7});
  put_u16(taxiway, 2, 68);
  b.add(5, taxiway);
  b.add(5, make_line({{0, 0}, {10, 12}, {20, 20}}, 1));
  // Building 1 half a unit east and four bytes longer, building 2 new.
  Bytes longer = make_record(9, 9, 40, 7, 16391, 16381.5) + "\x05\x06\x07\x08";
  put_u16(longer, 2, 44);
  b.add(9, longer);
  b.add(9, make_record(9, 9, 40, 2, 16393.5, 16382.25));
  // Three bytes after the last section.
  return b.build() + "xyz";
}

}  // namespace vek
