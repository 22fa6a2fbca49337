// A scenery file named on the command line, as --map, --list and --diff
// read it: through the program's host, no further than a scenery can reach.
#ifndef VEK_APP_SCENERY_FILE_H_
#define VEK_APP_SCENERY_FILE_H_

#include <optional>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "run/options.h"

namespace vek {

// The file's bytes; nullopt after one line to the program's standard
// error, "vek --map: cannot read NAME: ..." (`option` is the option's
// word), when it cannot be read or is longer than any scenery.
std::optional<Bytes> read_scenery_file(std::string_view option, const std::string &name,
                                       Program &program);

}  // namespace vek
#endif  // VEK_APP_SCENERY_FILE_H_
