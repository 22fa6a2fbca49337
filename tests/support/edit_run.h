// One run of the whole program in memory on a source scenery: the command
// file loads SRC.BGL, runs the given items, saves OUT.BGL and ends.
#ifndef VEK_TESTS_SUPPORT_EDIT_RUN_H_
#define VEK_TESTS_SUPPORT_EDIT_RUN_H_

#include <string>
#include <vector>

#include "common/bytes.h"
#include "run/interpreter.h"
#include "support/memory_files.h"

namespace vek {

struct EditRun {
  MemoryFiles files;
  MemoryConsole console;
  ExitStatus status = ExitStatus::kNormal;

  bool saved() const { return files.has("OUT.BGL"); }
  const Bytes& output() { return files.files["OUT.BGL"]; }
  const Bytes& report() { return files.files["DEMO.RPT"]; }
  // The report lines after the "report" log line that are not log lines:
  // the lines the edits wrote, without their CR LF.
  std::vector<std::string> edit_lines();
};

// Runs: input SRC.BGL, output OUT.BGL, report, `items`, save, END.
EditRun run_edit(const Bytes& scenery, const std::vector<std::string>& items);

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_EDIT_RUN_H_
