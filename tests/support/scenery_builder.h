// Builds scenery files for tests and examples: a header with the right
// total length and section offsets, then the sections with end markers.
#ifndef VEK_TESTS_SUPPORT_SCENERY_BUILDER_H_
#define VEK_TESTS_SUPPORT_SCENERY_BUILDER_H_

#include <array>
#include <vector>

#include "common/bytes.h"

namespace vek {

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

// A record of `length` bytes: `kind`, its length field, `range` at 8-9,
// the north and east codes at the type's positions, and `colour` at the
// type's colour byte; the other bytes are `fill`.
Bytes make_record(int type, int kind, int length, int range, double north, double east,
                  int colour = 0, char fill = '\x01');

// A line element with `points` (x, y pairs) in the layout "taxi" reads.
Bytes make_line(const std::vector<std::array<int, 2>>& points, int colour = 0);

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_SCENERY_BUILDER_H_
