// Runs the whole program in memory over a command file and a few files.
#ifndef VEK_TESTS_SUPPORT_RUN_FIXTURE_H_
#define VEK_TESTS_SUPPORT_RUN_FIXTURE_H_

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "run/interpreter.h"
#include "run/run.h"
#include "support/memory_files.h"

namespace vek {

// The lines joined, each ended by CR LF.
std::string crlf(std::initializer_list<std::string_view> lines);

// The report's lines after the log line of "report", log lines left out:
// the lines that the edits and creations wrote, without their CR LF.
std::vector<std::string> lines_after_report(const std::string& report);

struct RunResult {
  ExitStatus status;
  std::string console;
  MemoryFiles files;
  const Bytes& file(const std::string& name) { return files.files[name]; }
};

// Runs `vek DEMO` with `command_file` as DEMO.DAT beside `files`.
RunResult run_demo(const std::string& command_file, std::map<std::string, Bytes> files = {});

// A run whose state can be looked at after run_commands returned.
struct InspectedRun {
  MemoryFiles files;
  MemoryConsole console;
  std::unique_ptr<Run> run;
  ExitStatus status = ExitStatus::kNormal;
};

// Loads `command_file` as DEMO's items and runs them.
std::unique_ptr<InspectedRun> run_items(const std::string& command_file,
                                        std::map<std::string, Bytes> files = {});

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_RUN_FIXTURE_H_
