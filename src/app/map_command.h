// `vek --map SOURCE [--after OUTPUT] [-o FILE.svg|FILE.html]`: the map of
// a scenery file, and of what a run wrote from it, as an SVG file or as a
// page to explore (a name ending in ".html" or ".htm").
#ifndef VEK_APP_MAP_COMMAND_H_
#define VEK_APP_MAP_COMMAND_H_

#include <string>
#include <vector>

#include "run/options.h"

namespace vek {

// `operands` are the words after "--map", names as the shell gives them,
// read and written through the program's host. Writes the map to the file
// of -o, or else to the program's standard output, and every message to
// its standard error. Returns 0 done, 1 a file that cannot be read or
// written or a damaged scenery (no map is then written), 2 wrong words or
// a map that would be written over a scenery.
int run_map_command(const std::vector<std::string>& operands, Program& program);

inline constexpr Option kMapOption{
    "--map", "SOURCE [--after OUTPUT] [-o FILE.svg|FILE.html]",
    "a map of the scenery SOURCE\n"
    "              as one SVG file (FILE.svg, else standard output), or as\n"
    "              a page to zoom, search and click (FILE.html); with\n"
    "              --after, the output OUTPUT of a run from SOURCE, what the\n"
    "              run changed and added marked",
    run_map_command};

}  // namespace vek
#endif  // VEK_APP_MAP_COMMAND_H_
