// Builds scenery files for tests and examples: a header with the right
// total length and section offsets, then the sections with end markers.
#ifndef VEK_TESTS_SUPPORT_SCENERY_BUILDER_H_
#define VEK_TESTS_SUPPORT_SCENERY_BUILDER_H_

#include <array>
#include <vector>

#include "common/bytes.h"

namespace vek {

// Where each element type keeps its north and east codes and its colour
// byte (0: none), and how many bytes of a record the inventory reads:
// written out here, apart from the program's own table, so that a wrong
// position there shows.
struct RecordFields {
  long north_pos, east_pos, colour_pos, window;
};
inline constexpr RecordFields kRecordFields[10] = {
    {0, 0, 0, 0},     {17, 13, 0, 28},  {12, 20, 27, 28}, {12, 20, 27, 28}, {12, 20, 0, 28},
    {12, 20, 25, 28}, {25, 33, 0, 58},  {18, 26, 0, 58},  {18, 26, 0, 58},  {20, 28, 0, 58},
};

// The colour programs as bytes: the altered mark, "XX", then the night,
// dusk and day instructions.
Bytes line_program_bytes(int day, int dusk, int nite);
Bytes polygon_program_bytes(int day, int dusk, int nite);

struct SceneryBuilder {
  double centre_east = 16384.0;
  double centre_north = 16384.0;
  Bytes header_tail;  // header bytes after position 34
  Bytes header_unread = Bytes(6, '\0');  // positions 3-8
  std::array<std::vector<Bytes>, 10> sections;  // index 1..9

  SceneryBuilder& add(int type, Bytes record) {
    sections[static_cast<size_t>(type)].push_back(std::move(record));
    return *this;
  }
  Bytes build() const;
};

// A builder with the centre north 16390.25 (code 00 40 06 00) and east
// 16380.5 (code 00 80 FC FF) and one 20-byte navaid of kind 62, range 4.
SceneryBuilder centred_builder();

// A record of `length` bytes: `kind`, its length field, `range` at 8-9,
// the north and east codes at the type's positions, and `colour` at the
// type's colour byte; the other bytes are `fill`.
Bytes make_record(int type, int kind, int length, int range, double north, double east,
                  int colour = 0, char fill = '\x01');

// A polygon or river of `length` bytes (kind = type) with its colour
// instruction 37, 226, 2, colour, 0 at bytes 24-28 and distinct bytes after
// it (byte i is 100 + i - 1), so that a wrong splice shows.
Bytes make_area(int type, int colour, int range, int length = 40);

// `scenery` with the length field (bytes 2-3) of the record at 0-based
// offset `at` set to `length`, as a signed 16-bit value.
Bytes with_record_length(Bytes scenery, size_t at, int length);

// `record` with `range` in bytes 8-9.
Bytes with_range(Bytes record, int range);

// A line element with `points` (x, y pairs) in the layout "taxi" reads.
Bytes make_line(const std::vector<std::array<int, 2>>& points, int colour = 0);

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_SCENERY_BUILDER_H_
