#include "run/settings.h"

namespace vek {

void reset_object_settings(Settings& s) {
  s.edit.dots = 8;
  reset_placement(s.place);
}

}  // namespace vek
