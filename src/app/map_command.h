// `vek --map SOURCE [--after OUTPUT] [-o FILE.svg]`: the map of a scenery
// file, and of what a run wrote from it, as an SVG file.
#ifndef VEK_APP_MAP_COMMAND_H_
#define VEK_APP_MAP_COMMAND_H_

#include <ostream>
#include <string>
#include <vector>

namespace vek {

inline constexpr const char* kMapUsage = "vek --map SOURCE [--after OUTPUT] [-o FILE.svg]";

// `arguments` are the words after "--map", host paths as the shell gives
// them. Writes the map to `out` (or the file of -o) and every message to
// `errors`. Returns the exit status: 0 done, 1 a file that cannot be read
// or written or a damaged scenery (no map is then written), 2 wrong words.
int run_map_command(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& errors);

}  // namespace vek
#endif  // VEK_APP_MAP_COMMAND_H_
