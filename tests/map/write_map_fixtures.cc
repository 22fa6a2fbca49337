// Writes the sceneries of the map page's browser tests into a folder:
// SPREAD.BGL, SPREADOUT.BGL, SMALL.BGL and SMALLOUT.BGL (spread_scenery.h).
//
//   vek_write_map_fixtures FOLDER
#include <cstdio>
#include <string>

#include "map/spread_scenery.h"
#include "support/write_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vek_write_map_fixtures FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  if (!vek::write_file(folder + "SPREAD.BGL", vek::map_test::spread_source()) ||
      !vek::write_file(folder + "SPREADOUT.BGL", vek::map_test::spread_output()) ||
      !vek::write_file(folder + "SMALL.BGL", vek::map_test::small_source()) ||
      !vek::write_file(folder + "SMALLOUT.BGL", vek::map_test::small_output())) {
    std::fprintf(stderr, "vek_write_map_fixtures: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
