// The settings: every value that one command leaves for later ones.
#ifndef VEK_RUN_SETTINGS_H_
#define VEK_RUN_SETTINGS_H_

#include <array>

#include "common/bytes.h"

namespace vek {

inline constexpr int kColourCount = 16;
inline constexpr int kCustomCount = 20;
inline constexpr int kCustomSettable = 10;

struct Settings {
  Bytes outdir, indir, libdir, output, input, report_name, library;
  double north = 0, east = 0;
  Bytes north_code, east_code;  // 4-byte coordinate codes; empty until set
  double source_north = 0, source_east = 0;
  Bytes source_north_code, source_east_code;
  int fsnorth = 0;
  int heading = 0;
  Bytes heading_code, pitch_code, bank_code;  // 2 bytes each after a reset
  Bytes x_code, y_code, z_code;
  Bytes a_code;  // 4 bytes after a reset
  double alt = 0;
  Bytes alt_code;
  int ground = 0;
  int object_type = 0;
  int size = 0;
  int scale = 0;
  int dots = 0;
  std::array<float, kCustomCount + 1> custom_values{};  // entries 1..20
  int day = 0, dusk = 0, nite = 0;
  Bytes find_option;
  int find_value = 0;
  std::array<int, kColourCount> dusk_map{};
  std::array<int, kColourCount> night_map{};
  bool diagnose = false;
  int rwyne = 0, rwyse = 0, rwynw = 0, rwysw = 0;
  std::array<Bytes, 4> messages;  // entries 1..3
  Bytes id;
  Bytes freq;
  bool radio_is_atis = false;
  int navaid_kind = 0;
  int patch_from = 0, patch_to = 0;
  Bytes ils_id;
};

// The built-in dusk and night colour of each day colour 0..15.
extern const std::array<int, kColourCount> kDuskColours;
extern const std::array<int, kColourCount> kNightColours;

// (degrees - fsnorth + 720) remainder 360: an angle of the simulator turned
// by `fsnorth`, in -359..359 (0..359 unless fsnorth exceeds degrees + 720).
int turned_by_fsnorth(const Settings& settings, long degrees);

// Puts the per-object settings back to their defaults; empty centre codes
// take the source centre.
void reset_object_settings(Settings& settings);

}  // namespace vek
#endif  // VEK_RUN_SETTINGS_H_
