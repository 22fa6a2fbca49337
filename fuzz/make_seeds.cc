// Writes the seed corpora of the fuzz targets from the test fixtures:
//   vek_fuzz_seeds DIR
// makes DIR/command_file, DIR/scenery, DIR/library, DIR/commands, DIR/map,
// DIR/check, DIR/list, DIR/diff and DIR/lsp_messages.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/sample_scenery.h"
#include "support/seed_corpora.h"
#include "support/scenery_builder.h"

namespace {

using vek::Bytes;

// Each seed goes to a file named by its place in the list: seed-0, seed-1 and so on. A second run
// writes over the same names, and files of a longer earlier list stay. The first stream that
// reports a failure ends the work with false.
bool write_seeds(const std::filesystem::path& dir, const std::vector<Bytes>& seeds) {
  std::filesystem::create_directories(dir);
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(dir / ("seed-" + std::to_string(i)), std::ios::binary);
    out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
    if (!out) return false;
  }
  return true;
}

std::vector<Bytes> libraries() {
  std::vector<Bytes> out = {vek::sample_library_object()};
  const Bytes object = vek::make_record(9, 9, 30, 2, 16384.0, 16384.0);
  Bytes plain = vek::u16_bytes(32) + object + '\xff';
  out.push_back(plain);
  // One entry of every placeholder code.
  Bytes all = vek::u16_bytes(32) + object;
  // Three control bytes and fourteen letters make 17 codes. Each entry is the code byte and then 2
  // plus its index: 0x01 gets 2, N at index 3 gets 5 and z at index 16 gets 18, so no two entries
  // share a value.
  const Bytes codes = Bytes("\x01\x0b\x0c", 3) + "NnEeAarshpbxyz";
  for (size_t i = 0; i < codes.size(); ++i) {
    all += codes[i];
    all += vek::u16_bytes(static_cast<long>(2 + i));
  }
  out.push_back(all + '\xff');
  return out;
}

// Streams of the language server's messages: an exchange, and damaged
// headers between good frames. The first byte picks the size of the
// pieces the rest arrives in.
std::vector<Bytes> lsp_streams() {
  // The length is taken from the body in bytes, so the header agrees with it: the body [] gives a
  // length of 2. Damaged headers are therefore spelled out by hand in the second stream.
  auto frame = [](const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  const std::string init = frame(
      R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})");
  // The leading 0x03 of the first stream makes the fuzzer feed pieces of 3 % 16 + 1 = 4 bytes,
  // which splits headers and bodies alike.
  return {
      "\x03" + init + frame(R"({"jsonrpc":"2.0","method":"initialized","params":{}})") +
          frame(R"({"jsonrpc":"2.0","id":2,"method":"textDocument/hover","params":)"
                R"({"textDocument":{"uri":"file:///x/DEMO.DAT"},"position":{"line":0,"character":0}}})") +
          frame(R"({"jsonrpc":"2.0","id":3,"method":"shutdown"})") +
          frame(R"({"jsonrpc":"2.0","method":"exit"})"),
      "\x00" + init + "Content-Type: x\r\n\r\n" + frame("{not json") +
          "Content-Length: 1x\r\n\r\n" + frame(R"({"jsonrpc":"2.0","id":"a","method":"vek/x"})") +
          frame("[]") + frame(R"({"id":9,"result":null})"),
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vek_fuzz_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const std::vector<Bytes> commands = vek::seed_command_files();
  // The chain stops at the first folder that fails, so the later ones are then not written.
  const bool ok = write_seeds(dir / "command_file", commands) &&
                  write_seeds(dir / "scenery", vek::seed_sceneries()) &&
                  write_seeds(dir / "map", vek::seed_sceneries()) &&
                  write_seeds(dir / "library", libraries()) &&
                  write_seeds(dir / "commands", commands) &&
                  write_seeds(dir / "check", commands) &&
                  write_seeds(dir / "list", vek::seed_sceneries()) &&
                  write_seeds(dir / "diff", commands) &&
                  write_seeds(dir / "lsp_messages", lsp_streams());
  if (!ok) std::fprintf(stderr, "vek_fuzz_seeds: cannot write the seeds in %s\n", argv[1]);
  return ok ? 0 : 1;
}
