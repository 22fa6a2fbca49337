// Writes the benchmark's workload into a folder: SRC.BGL, TOWER.OBJ, the
// command files BIG.DAT and BIG2.DAT (twice the stores).
//
//   vek_write_workload FOLDER
#include <cstdio>
#include <fstream>
#include <string>

#include "workload.h"

namespace {

// A failed open or write leaves the stream in a failed state that the flush keeps, so the one
// result covers every step. An older file of that name is replaced.
bool write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vek_write_workload FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const vek::bench::Workload one = vek::bench::make_workload(1);
  // `rounds` only adds setrange items before the last save, so the source and the library match
  // those of `one` and only the commands are written from `two`.
  const vek::bench::Workload two = vek::bench::make_workload(2);
  bool ok = write(folder + "SRC.BGL", one.source) && write(folder + "BIG.DAT", one.commands) &&
            write(folder + "BIG2.DAT", two.commands);
  // After the first failure `ok` short-circuits the remaining writes; files already written stay
  // in the folder.
  for (const auto& [name, bytes] : one.libraries) ok = ok && write(folder + name, bytes);
  if (!ok) {
    std::fprintf(stderr, "vek_write_workload: cannot write into %s\n", argv[1]);
    return 1;
  }
  std::printf("SRC.BGL %zu bytes; BIG.DAT %zu bytes, about %d stores; BIG2.DAT about %d stores\n",
              one.source.size(), one.commands.size(), one.stores, two.stores);
  return 0;
}
