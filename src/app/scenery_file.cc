#include "app/scenery_file.h"

#include "host/channels.h"
#include "scenery/scenery_format.h"

namespace vek {

std::optional<Bytes> read_scenery_file(std::string_view option, const std::string &name,
                                       Program &program) {
  Bytes bytes;
  // No scenery holds more: a longer file is read no further.
  const HostError error = program.host.read_up_to(name, kMaxSceneryLength, bytes);
  const std::string cannot = "vek " + std::string(option) + ": cannot read " + name + ": ";
  if (error == HostError::kNotAFile) {
    // A run says "Permission denied" as the DOS program did; these options
    // may say what stands there.
    program.errors(cannot + "not a file (a folder, a pipe or a device)\n");
    return std::nullopt;
  }
  if (error != HostError::kNone) {
    program.errors(cannot + fault_text(error) + "\n");
    return std::nullopt;
  }
  if (static_cast<long>(bytes.size()) > kMaxSceneryLength) {
    program.errors(cannot + "longer than " + std::to_string(kMaxSceneryLength) +
                   " bytes, the most a scenery holds\n");
    return std::nullopt;
  }
  return bytes;
}

}  // namespace vek
