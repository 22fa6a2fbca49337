// Writes the sceneries of the map page's browser tests into a folder:
// SPREAD.BGL, SPREADOUT.BGL, SMALL.BGL and SMALLOUT.BGL (spread_scenery.h).
//
//   vek_write_map_fixtures FOLDER
#include <cstdio>
#include <fstream>
#include <string>

#include "map/spread_scenery.h"

namespace {

bool write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vek_write_map_fixtures FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  if (!write(folder + "SPREAD.BGL", vek::map_test::spread_source()) ||
      !write(folder + "SPREADOUT.BGL", vek::map_test::spread_output()) ||
      !write(folder + "SMALL.BGL", vek::map_test::small_source()) ||
      !write(folder + "SMALLOUT.BGL", vek::map_test::small_output())) {
    std::fprintf(stderr, "vek_write_map_fixtures: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
