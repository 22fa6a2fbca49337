// One whole run in memory: a command file DEMO.DAT over MemoryFiles, the
// source scenery SRC.BGL loaded by the first items, the output OUT.BGL.
#ifndef VEK_TESTS_SUPPORT_DEMO_RUN_H_
#define VEK_TESTS_SUPPORT_DEMO_RUN_H_

#include <string>
#include <vector>

#include "common/bytes.h"
#include "run/interpreter.h"
#include "support/memory_files.h"

namespace vek {

struct DemoRun {
  MemoryFiles files;
  MemoryConsole console;
  ExitStatus status = ExitStatus::kNormal;

  // Writes `items` as DEMO.DAT (CR LF lines, the END item added) and runs
  // the program with the base name demo.
  DemoRun& run(const std::vector<std::string>& items);

  // Whether an output scenery was written, and its bytes (empty when none).
  bool saved() const { return files.has("OUT.BGL"); }
  Bytes output() const { return file("OUT.BGL"); }
  // The report file, empty when none was written.
  std::string report() const { return file("DEMO.RPT"); }
  Bytes file(const std::string& name) const;
  // The report's lines after the log line of "report", log lines left out:
  // the lines that the edits and creations wrote.
  std::vector<std::string> edit_lines() const;
};

// A run that loads `scenery` as SRC.BGL, runs `items`, saves OUT.BGL and
// ends.
DemoRun run_edit(const Bytes& scenery, const std::vector<std::string>& items);

// The items that load `source` as SRC.BGL and name the output OUT.BGL:
// input, output, report. `files` receives the source.
std::vector<std::string> load_items(MemoryFiles& files, const Bytes& source);

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_DEMO_RUN_H_
