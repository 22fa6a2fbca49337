// The settings that the creations read: where a new element goes, how it
// is turned, and the values of library objects and radio elements.
#ifndef VEK_CREATE_PLACEMENT_H_
#define VEK_CREATE_PLACEMENT_H_

#include <array>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/setting_names.h"
#include "scenery/element_outcome.h"

namespace vek {

inline constexpr int kCustomCount = 20;
// "custom" sets the entries 1 to kCustomSettable.
inline constexpr int kCustomSettable = 10;

struct Placement {
  double north = 0, east = 0;
  Bytes north_code, east_code;  // 4-byte coordinate codes; empty until set
  // The centre of the loaded scenery.
  double source_north = 0, source_east = 0;
  Bytes source_north_code, source_east_code;
  int fsnorth = 0;
  int heading = 0;
  Bytes heading_code, pitch_code, bank_code;  // 2 bytes each after a reset
  Bytes x_code, y_code, z_code;
  // The code of the "A" placeholder: 4 zero bytes after a reset, and no
  // command sets it.
  Bytes a_code;
  // Set by "alt" and "ground"; no operation reads them.
  double alt = 0;
  Bytes alt_code;
  int ground = 0;
  int object_type = 0;
  int size = 0;
  int scale = 0;
  std::array<float, kCustomCount + 1> custom_values{};  // entries 1..20
  int rwyne = 0, rwyse = 0, rwynw = 0, rwysw = 0;
  std::array<Bytes, 4> messages;  // entries 1..3
  Bytes id;
  Bytes freq;
};

// What a creation did: to the elements, and to the placement settings it
// sets as it works (the ILS search takes the centre and the heading of the
// ILS it finds). The run applies them.
struct PlacementOutcome {
  ElementOutcome elements;
  Placement settings;                     // the settings as it left them
  std::vector<std::string_view> changed;  // those that differ from the ones it was given
};

// (degrees - fsnorth + 720) remainder 360: an angle of the simulator turned
// by `fsnorth`, in -359..359 (0..359 unless fsnorth exceeds degrees + 720).
inline int turned_by_fsnorth(int fsnorth, long degrees) {
  return static_cast<int>((degrees - fsnorth + 720) % 360);
}

// Puts the per-object placement values back to their defaults; empty
// centre codes take the source centre. Returns the settings whose value
// the reset changed (a centre code filled in is none of them).
std::vector<std::string_view> reset_placement(Placement& placement);

}  // namespace vek
#endif  // VEK_CREATE_PLACEMENT_H_
