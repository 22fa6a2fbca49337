// One whole run in memory: a command file DEMO.DAT over MemoryFiles, run as
// `vek demo`; by convention the source scenery is SRC.BGL and the output
// OUT.BGL.
#ifndef VEK_TESTS_SUPPORT_DEMO_RUN_H_
#define VEK_TESTS_SUPPORT_DEMO_RUN_H_

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "run/interpreter.h"
#include "run/run.h"
#include "support/memory_files.h"

namespace vek {

// The lines joined, each ended by CR LF.
std::string crlf(std::initializer_list<std::string_view> lines);

// The report's lines after the log line of "report", log lines left out:
// the lines that the edits and creations wrote, without their CR LF.
std::vector<std::string> lines_after_report(const std::string& report);

struct DemoRun {
  MemoryFiles files;
  MemoryConsole console;
  ExitStatus status = ExitStatus::kNormal;
  // The run itself, kept by `inspect` so that its state can be looked at.
  std::unique_ptr<Run> state;

  // Writes `items` as DEMO.DAT (CR LF lines, the END item added) and runs
  // the program with the base name demo.
  DemoRun& run(const std::vector<std::string>& items);
  // Runs the program over `command_file` as DEMO.DAT.
  DemoRun& run_file(const std::string& command_file);

  // Whether an output scenery was written, and its bytes (empty when none).
  bool saved() const { return files.has("OUT.BGL"); }
  Bytes output() const { return file("OUT.BGL"); }
  // The report file, empty when none was written.
  std::string report() const { return file("DEMO.RPT"); }
  Bytes file(const std::string& name) const;
  // The lines that the edits and creations wrote to the report.
  std::vector<std::string> edit_lines() const { return lines_after_report(report()); }
};

// Expects the run to have ended by the fault `text` in an item, without an
// output.
void expect_fault_in_item(const DemoRun& run, const std::string& text);

// Runs `command_file` as DEMO.DAT beside `files`.
DemoRun run_demo(const std::string& command_file, std::map<std::string, Bytes> files = {});

// Loads `command_file` as DEMO's items and runs them, keeping the run.
std::unique_ptr<DemoRun> inspect(const std::string& command_file,
                                 std::map<std::string, Bytes> files = {});

// A run that loads `scenery` as SRC.BGL, runs `items`, saves OUT.BGL and
// ends.
DemoRun run_edit(const Bytes& scenery, const std::vector<std::string>& items);

// The items that load `source` as SRC.BGL and name the output OUT.BGL:
// input, output, report. `files` receives the source.
std::vector<std::string> load_items(MemoryFiles& files, const Bytes& source);

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_DEMO_RUN_H_
