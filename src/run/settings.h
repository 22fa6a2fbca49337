// The settings: every value that one command leaves for later ones.
#ifndef VEK_RUN_SETTINGS_H_
#define VEK_RUN_SETTINGS_H_

#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "create/placement.h"
#include "edits/edit_settings.h"

namespace vek {

struct Settings {
  Bytes outdir, indir, libdir, output, input, report_name;
  bool diagnose = false;
  EditSettings edit;
  Placement place;
};

// Puts the per-object settings back to their defaults: the placement
// values and the dot spacing. Returns the settings whose value it changed.
std::vector<std::string_view> reset_object_settings(Settings& settings);

}  // namespace vek
#endif  // VEK_RUN_SETTINGS_H_
