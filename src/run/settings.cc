/*
 * Restores the per-object defaults, listing a changed dot spacing ahead of the placement settings'
 * names.
 */
#include "run/settings.h"

namespace vek {

std::vector<std::string_view> reset_object_settings(Settings& s) {
  std::vector<std::string_view> changed = reset_placement(s.place);
  if (s.edit.dots != 8) changed.insert(changed.begin(), kDotsSetting);
  s.edit.dots = 8;
  return changed;
}

}  // namespace vek
