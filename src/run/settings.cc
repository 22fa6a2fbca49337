#include "run/settings.h"

namespace vek {

const std::array<int, kColourCount> kDuskColours = {13, 8, 2, 6, 12, 10, 2, 6,
                                                    10, 13, 10, 1, 4, 5, 14, 14};
const std::array<int, kColourCount> kNightColours = {0, 10, 10, 2, 8, 0, 2, 2,
                                                     0, 8, 0, 8, 5, 10, 10, 5};

int turned_by_fsnorth(const Settings& settings, long degrees) {
  return static_cast<int>((degrees - settings.fsnorth + 720) % 360);
}

void reset_object_settings(Settings& s) {
  s.dots = 8;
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
