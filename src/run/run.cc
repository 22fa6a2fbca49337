#include "run/run.h"

namespace vek {

Run::Run(HostFiles& host, Console& device)
    : console_device(device),
      console([this](std::string_view text) { console_device.write(text); }, kConsoleWidth, "\n"),
      channels(host) {}

}  // namespace vek
