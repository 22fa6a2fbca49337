// Whole runs of "report" (with "diagnose") and "save" over a generated
// scenery of nearly 64 KiB: in memory, on disk in-process, and the real
// binary started as a process; and the map of that scenery.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/disk_files.h"
#include "e2e/run_binary.h"
#include "map/map_page.h"
#include "map/map_svg.h"
#include "map/picture_reader.h"
#include "run/interpreter.h"
#include "scenery/scenery_format.h"
#include "support/memory_files.h"
#include "support/scenery_builder.h"

namespace vek {
namespace {

const char* const kCommands =
    "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\ndiagnose\r\nreport\r\nsave\r\nend\r\n";

// Just under 64 KiB in 1,900 elements over all nine types.
const Bytes& large_scenery() {
  static const Bytes scenery = [] {
    SceneryBuilder b;
    for (int i = 0; i < 1900; ++i) {
      const int type = 1 + i % kTypeCount;
      const int length = type >= 6 ? 40 : 24 + i % 12;
      b.add(type, make_record(type, 3 + i % 100, length, i % 500, 16384.0 + i / 64.0,
                              16384.0 - i / 32.0, i % 16));
    }
    return b.build();
  }();
  return scenery;
}

class NullConsole : public Console {
 public:
  void write(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
  void clear() override {}
};

void RunInMemory(benchmark::State& state) {
  if (large_scenery().size() > 0xFFFF) state.SkipWithError("the scenery does not fit 64 KiB");
  for (auto _ : state) {
    MemoryFiles files;
    files.files["SRC.BGL"] = large_scenery();
    files.files["DEMO.DAT"] = kCommands;
    NullConsole console;
    if (run_vek({"DEMO"}, files, console) != ExitStatus::kNormal) state.SkipWithError("run failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(large_scenery().size()));
  state.counters["scenery_bytes"] = static_cast<double>(large_scenery().size());
}
BENCHMARK(RunInMemory)->Unit(benchmark::kMillisecond);

void RunOnDisk(benchmark::State& state) {
  e2e::TempFolder folder;
  folder.write("SRC.BGL", large_scenery());
  folder.write("DEMO.DAT", kCommands);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  for (auto _ : state) {
    DiskFiles disk;
    NullConsole console;
    if (run_vek({"DEMO"}, disk, console) != ExitStatus::kNormal) state.SkipWithError("run failed");
  }
  std::filesystem::current_path(previous);
  if (folder.read("OUT.BGL") != large_scenery()) state.SkipWithError("the output differs");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(large_scenery().size()));
}
BENCHMARK(RunOnDisk)->Unit(benchmark::kMillisecond);

void RunBinary(benchmark::State& state) {
  e2e::TempFolder folder;
  folder.write("SRC.BGL", large_scenery());
  folder.write("DEMO.DAT", kCommands);
  for (auto _ : state) {
    if (e2e::run_program(VEK_BINARY, folder.path(), {"DEMO"}).status != 0) {
      state.SkipWithError("vek failed");
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(large_scenery().size()));
}
BENCHMARK(RunBinary)->Unit(benchmark::kMillisecond);

// The map of the large scenery from its bytes: reading and drawing.
void DrawMap(benchmark::State& state) {
  size_t svg_bytes = 0;
  for (auto _ : state) {
    const std::string svg = map_svg(read_picture("SRC.BGL", large_scenery()));
    svg_bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["elements"] = 1900;
  state.counters["svg_bytes"] = static_cast<double>(svg_bytes);
}
BENCHMARK(DrawMap)->Unit(benchmark::kMillisecond);

// The page of the large scenery: read, drawn, with its facts and script.
void DrawPage(benchmark::State& state) {
  size_t page_bytes = 0;
  for (auto _ : state) {
    const std::string page = map_page(read_picture("SRC.BGL", large_scenery()));
    page_bytes = page.size();
    benchmark::DoNotOptimize(page.data());
  }
  state.counters["page_bytes"] = static_cast<double>(page_bytes);
}
BENCHMARK(DrawPage)->Unit(benchmark::kMillisecond);

// The map of a run's output against its source: both read, paired, drawn.
void DrawMapAfter(benchmark::State& state) {
  Bytes output = large_scenery();
  output[40] = static_cast<char>(output[40] ^ 1);  // one changed element
  for (auto _ : state) {
    const std::string svg =
        map_svg(read_picture("SRC.BGL", large_scenery()), read_picture("OUT.BGL", output));
    benchmark::DoNotOptimize(svg.data());
  }
}
BENCHMARK(DrawMapAfter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vek

BENCHMARK_MAIN();
