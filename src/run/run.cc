#include "run/run.h"

#include <cstdio>

#include "scenery/scenery_format.h"

namespace vek {

Run::Run(HostFiles& host, Console& device)
    : console_device(device),
      console([this](std::string_view text) { console_device.write(text); }, kConsoleWidth, "\n"),
      channels(host) {
  for (int type = 1; type <= kTypeCount; ++type) {
    std::string name(kLayouts[static_cast<size_t>(type)].class_name);
    name.resize(12, ' ');
    store.classes[static_cast<size_t>(type)].name = name;
  }
  settings.dusk_map = kDuskColours;
  settings.night_map = kNightColours;
}

}  // namespace vek
