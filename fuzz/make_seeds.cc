// Writes the seed corpora of the fuzz targets from the test fixtures:
//   vek_fuzz_seeds DIR
// makes DIR/command_file, DIR/scenery, DIR/library, DIR/commands, DIR/map
// and DIR/check.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenery/scenery_format.h"
#include "support/sample_scenery.h"
#include "support/scenery_builder.h"

namespace {

using vek::Bytes;

bool write_seeds(const std::filesystem::path& dir, const std::vector<Bytes>& seeds) {
  std::filesystem::create_directories(dir);
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(dir / ("seed-" + std::to_string(i)), std::ios::binary);
    out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
    if (!out) return false;
  }
  return true;
}

std::vector<Bytes> command_files() {
  const Bytes copy =
      "diagnose\r\ninput\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n";
  return {
      vek::every_command_file(),
      vek::every_command_file(true),
      copy,
      // Line feeds only, commas between items, quoted items, tabs.
      "input,SRC.BGL,output,OUT.BGL\nreport\nfind,range,5\ncolor,1,2,3\npoly\nsave\nEND\n",
      "outdir\r\n\"W\\\"\r\nindir\r\n\" \"\r\nlibdir\r\nL\\\r\ninput\r\nSRC.BGL\r\n"
      "report\r\nmsg1\r\n\"a, b\"\r\nrelative\r\n90\r\n100\r\nalt\r\n300\r\n"
      "mapcheck\r\n1\r\n2\r\nmap\r\n3\r\n4\r\n5\r\nx\r\n&H7F\r\ny\r\n&O17\r\nz\r\n-3.5E2\r\n"
      "ground\r\n1\r\nfsnorth\r\n10\r\nhdg\r\n-20\r\npitch\r\n5\r\nbank\r\n-5\r\n"
      "size\r\n300\r\nrwyne\r\n1\r\nrwyse\r\n2\r\nrwynw\r\n3\r\nrwysw\r\n4\r\n"
      "msg2\r\nB\r\nmsg3\r\nC\r\nobject\r\n9\r\nclass\r\n2\r\ndot\r\n4\r\nrange\r\n9\r\n"
      "rel\r\n0\r\n1\r\nreport\r\nsave\r\nend\r\n",
      "report\tx\r\nREPORT\r\nEnd\r\nEND.\r\n  end  \r\n",
      "save\r\nend\r\n",
      "end\r\n",
  };
}

std::vector<Bytes> sceneries() {
  std::vector<Bytes> out = {vek::sample_scenery()};
  vek::SceneryBuilder empty;
  out.push_back(empty.build() + Bytes(20, '\0'));  // all sections empty
  vek::SceneryBuilder small;
  small.add(vek::kPolygon, vek::make_record(vek::kPolygon, 7, 40, 5, 16390.25, 16380.0, 37));
  small.add(vek::kLine, vek::make_line({{0, 0}, {30, 40}, {50, 60}}, 4));
  small.add(9, vek::make_record(9, 9, 60, 1, 16000, 17000));
  small.header_tail = "extra header";
  out.push_back(small.build());
  return out;
}

std::vector<Bytes> libraries() {
  std::vector<Bytes> out = {vek::sample_library_object()};
  const Bytes object = vek::make_record(9, 9, 30, 2, 16384.0, 16384.0);
  Bytes plain = vek::u16_bytes(32) + object + '\xff';
  out.push_back(plain);
  // One entry of every placeholder code.
  Bytes all = vek::u16_bytes(32) + object;
  const Bytes codes = Bytes("\x01\x0b\x0c", 3) + "NnEeAarshpbxyz";
  for (size_t i = 0; i < codes.size(); ++i) {
    all += codes[i];
    all += vek::u16_bytes(static_cast<long>(2 + i));
  }
  out.push_back(all + '\xff');
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vek_fuzz_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const std::vector<Bytes> commands = command_files();
  const bool ok = write_seeds(dir / "command_file", commands) &&
                  write_seeds(dir / "scenery", sceneries()) &&
                  write_seeds(dir / "map", sceneries()) &&
                  write_seeds(dir / "library", libraries()) &&
                  write_seeds(dir / "commands", commands) &&
                  write_seeds(dir / "check", commands);
  if (!ok) std::fprintf(stderr, "vek_fuzz_seeds: cannot write the seeds in %s\n", argv[1]);
  return ok ? 0 : 1;
}
