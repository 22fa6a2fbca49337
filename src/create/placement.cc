#include "create/placement.h"

namespace vek {

void reset_placement(Placement& s) {
  s.scale = -1;
  s.size = 128;
  s.object_type = 8;
  for (int i = 1; i <= kCustomCount; ++i) s.custom_values[static_cast<size_t>(i)] = 0.5f;
  if (s.north_code.empty()) {
    s.north_code = s.source_north_code;
    s.north = s.source_north;
  }
  if (s.east_code.empty()) {
    s.east_code = s.source_east_code;
    s.east = s.source_east;
  }
  s.a_code = Bytes(4, '\0');
  s.pitch_code = s.bank_code = s.heading_code = Bytes(2, '\0');
  s.x_code = s.y_code = s.z_code = Bytes(2, '\0');
  for (int i = 1; i <= 3; ++i) s.messages[static_cast<size_t>(i)].clear();
}

}  // namespace vek
