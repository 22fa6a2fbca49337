/*
 * Returns the settings that creations read to their defaults and lists the names of those that
 * really moved. Fields pass through one helper that compares before it assigns, so a second reset
 * in a row returns an empty list. The centre codes and the "A" code are set outside that helper
 * and so are not reported.
 */
#include "create/placement.h"

namespace vek {
namespace {

// Sets `field` to `value`, noting `name` when that changes it.
template <typename T>
void put_back(T& field, const T& value, std::string_view name,
              std::vector<std::string_view>& changed) {
  if (field == value) return;
  field = value;
  changed.push_back(name);
}

}  // namespace

std::vector<std::string_view> reset_placement(Placement& s) {
  std::vector<std::string_view> changed;
  put_back(s.scale, -1, kScaleSetting, changed);
  put_back(s.size, 128, kSizeSetting, changed);
  put_back(s.object_type, 8, kTypeSetting, changed);
  std::array<float, kCustomCount + 1> unset{};
  // 0.5 lies inside the 0.4 to 0.6 band that library objects treat as not set, so their bytes stay
  // as they are in the file. Entry 0 stays 0.
  for (int i = 1; i <= kCustomCount; ++i) unset[static_cast<size_t>(i)] = 0.5f;
  put_back(s.custom_values, unset, kCustomSetting, changed);
  // The code and its number move together, so that both describe the same centre.
  if (s.north_code.empty()) {
    s.north_code = s.source_north_code;
    s.north = s.source_north;
  }
  if (s.east_code.empty()) {
    s.east_code = s.source_east_code;
    s.east = s.source_east;
  }
  // No command sets the "A" code.
  s.a_code = Bytes(4, '\0');
  const Bytes zero(2, '\0');
  put_back(s.pitch_code, zero, kPitchSetting, changed);
  put_back(s.bank_code, zero, kBankSetting, changed);
  put_back(s.heading_code, zero, kHeadingSetting, changed);
  put_back(s.x_code, zero, kXSetting, changed);
  put_back(s.y_code, zero, kYSetting, changed);
  put_back(s.z_code, zero, kZSetting, changed);
  for (size_t i = 1; i <= 3; ++i) put_back(s.messages[i], Bytes(), kMessageSettings[i], changed);
  return changed;
}

}  // namespace vek
