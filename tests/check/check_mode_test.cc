// vek --check over files in memory: the findings of command files with one
// mistake each, a clean command file, the summary line, and the files left
// exactly as they were.
#include "check/check_mode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "check/check_cases.h"
#include "check/checker.h"
#include "check/kept_console.h"
#include "run/interpreter.h"
#include "support/demo_run.h"
#include "support/memory_files.h"
#include "support/sample_scenery.h"

namespace vek {
namespace {

struct Checked {
  CheckStatus status = CheckStatus::kClean;
  std::vector<std::string> findings;  // every line but the summary
  std::string summary;
};

// Checks `command_file` as DEMO.DAT beside the sample scenery SRC.BGL, a
// file too short for a scenery SHORT.BGL and the library object OBJ.LIB
// (and `more`), and expects the files to be left as they were, with
// nothing but reads asked of them.
Checked check(const std::string& command_file, std::map<std::string, Bytes> more = {}) {
  MemoryFiles files;
  files.files = {{"SRC.BGL", sample_scenery()},
                 {"SHORT.BGL", sample_scenery().substr(0, 49)},
                 {"OBJ.LIB", sample_library_object()}};
  files.files.merge(more);
  files.files["DEMO.DAT"] = command_file;
  const std::map<std::string, Bytes> before = files.files;
  std::string out;
  Checked checked;
  NoWhere host(files);
  checked.status = check_command_file("demo", host, [&](std::string_view text) { out += text; });
  EXPECT_EQ(before, files.files);
  for (const std::string& call : files.log) EXPECT_EQ(0u, call.rfind("read ", 0)) << call;
  size_t start = 0;
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    checked.findings.push_back(out.substr(start, end - start));
  }
  EXPECT_EQ(out.size(), start) << "the output ends with a line end";
  if (!checked.findings.empty()) {
    checked.summary = checked.findings.back();
    checked.findings.pop_back();
  }
  return checked;
}

TEST(CheckMode, FindsEachMistakeAtItsLine) {
  for (const MistakeCase& c : check_mistake_cases()) {
    SCOPED_TRACE(c.name);
    const Checked checked = check(c.command_file);
    EXPECT_EQ(CheckStatus::kFindings, checked.status);
    EXPECT_EQ(c.findings, checked.findings);
  }
}

TEST(CheckMode, ACleanCommandFileHasNoFinding) {
  const Checked checked = check(every_command_file());
  EXPECT_EQ(CheckStatus::kClean, checked.status);
  EXPECT_EQ(std::vector<std::string>{}, checked.findings);
  EXPECT_EQ(
      0u, checked.summary.rfind("DEMO.DAT: 0 warnings, 0 errors; the run would write OUT.BGL (", 0))
      << checked.summary;
}

TEST(CheckMode, ItemsSplitByCommasShareTheirLine) {
  const Checked checked = check(
      "input, SRC.BGL\r\noutput, OUT.BGL\r\nreport\r\n\r\nnorth, east, 16390\r\nsave\r\nend\r\n");
  EXPECT_EQ(std::vector<std::string>{"DEMO.DAT:5: warning: \"east\" is a command word, taken here "
                                     "as an argument of \"north\": an argument item is missing "
                                     "before it"},
            checked.findings);
}

TEST(CheckMode, TheSummaryTellsWhatTheRunWouldWriteOrWhereItWouldStop) {
  // Saved unchanged, the output is the source byte for byte.
  const std::string size = std::to_string(sample_scenery().size());
  EXPECT_EQ("DEMO.DAT: 0 warnings, 0 errors; the run would write OUT.BGL (" + size + " bytes)",
            check(loaded({})).summary);
  EXPECT_EQ("DEMO.DAT: 2 warnings, 0 errors; the run would write OUT.BGL (" + size + " bytes)",
            check(loaded({"alt", "1", "ground", "2"})).summary);
  EXPECT_EQ("DEMO.DAT: 2 warnings, 1 error; the run would stop at line 11",
            check(loaded({"alt", "1", "find", "colr", "1", "poly"})).summary);
  EXPECT_EQ("DEMO.DAT: 1 warning, 0 errors; the run would write no output scenery",
            check(crlf({"fsnorth", "1", "end"})).summary);
  // A quoted name keeps its line break; the summary stays one line.
  EXPECT_EQ("DEMO.DAT: 0 warnings, 0 errors; the run would write A\\r\\nB\\OUT.BGL (" + size +
                " bytes)",
            check(crlf({"outdir", "\"A", "B\\\"", "input", "SRC.BGL", "output", "OUT.BGL",
                        "report", "save", "end"}))
                .summary);
}

TEST(CheckMode, AMissingCommandFileIsAnErrorOfTheFile) {
  MemoryFiles files;
  std::string out;
  EXPECT_EQ(CheckStatus::kFindings,
            check_command_file("gone", files, [&](std::string_view text) { out += text; }));
  EXPECT_EQ(
      "GONE.DAT: error: the command file cannot be read: File not found\n"
      "GONE.DAT: 0 warnings, 1 error; the run would stop before its first command\n",
      out);
  EXPECT_TRUE(files.files.empty());
}

TEST(CheckMode, AWatchedRunDoesWhatAPlainRunDoes) {
  for (const Bytes& command_file : {every_command_file(true), loaded({"find", "x", "1", "line"})}) {
    MemoryFiles plain_files, watched_files;
    for (MemoryFiles* files : {&plain_files, &watched_files}) {
      files->files = {{"SRC.BGL", sample_scenery()},
                      {"OBJ.LIB", sample_library_object()},
                      {"DEMO.DAT", command_file}};
    }
    MemoryConsole plain_console;
    KeptConsole watched_console;
    Checker checker;
    const ExitStatus plain = run_vek({"demo"}, plain_files, plain_console);
    EXPECT_EQ(plain, run_vek({"demo"}, watched_files, watched_console, &checker));
    EXPECT_EQ(plain_console.text, watched_console.text());
    EXPECT_EQ(plain_files.files, watched_files.files);
    EXPECT_EQ(plain_files.log, watched_files.log);
  }
}

}  // namespace
}  // namespace vek
