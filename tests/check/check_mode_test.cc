// vek --check over files in memory: the findings of command files with one
// mistake each, a clean command file, the summary line, and the files left
// exactly as they were.
#include "check/check_mode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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

// Files in memory where the folder NOWHERE does not exist.
class NoWhere : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;
  HostError read_all(const std::string& name, Bytes& out) override {
    return nowhere(name) ? HostError::kPathNotFound : inner().read_all(name, out);
  }
  HostError open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) override {
    return nowhere(name) ? HostError::kPathNotFound : inner().open_for_update(name, out);
  }
  HostError probe_write(const std::string& name) override {
    return nowhere(name) ? HostError::kPathNotFound : HostError::kNone;
  }

 private:
  static bool nowhere(const std::string& name) { return name.rfind("NOWHERE\\", 0) == 0; }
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

// Lines 1-5 load SRC.BGL and name OUT.BGL; `lines` follow from line 6 on,
// then "save" and "end".
std::string loaded(std::initializer_list<std::string_view> lines) {
  std::string text = crlf({"input", "SRC.BGL", "output", "OUT.BGL", "report"});
  for (std::string_view line : lines) text += std::string(line) + "\r\n";
  return text + "save\r\nend\r\n";
}

struct MistakeCase {
  const char* name;
  std::string command_file;
  std::vector<std::string> findings;
};

// The sample scenery holds 2 navaids (an ILS of 109.50 the second), 3
// polygons of colours 1, 4 and 1, 2 rivers and 2 lines of colours 1 and 4.
const MistakeCase kMistakes[] = {
    // 1. close to a command word
    {"a misspelt word, its numbers following",
     loaded({"colour", "1", "2", "3"}),
     {"DEMO.DAT:6: warning: \"colour\" is not a command word and is logged as a comment; "
      "did you mean \"color\"?"}},
    {"a swap of two letters",
     loaded({"centre"}),
     {"DEMO.DAT:6: warning: \"centre\" is not a command word and is logged as a comment; "
      "did you mean \"center\"?"}},
    {"two words as close",
     loaded({"lin"}),
     {"DEMO.DAT:6: warning: \"lin\" is not a command word and is logged as a comment; "
      "did you mean \"lib\" or \"line\"?"}},
    {"blanks inside a word",
     loaded({"Set Range", "2", "1", "0"}),
     {"DEMO.DAT:6: warning: \"Set Range\" is logged as a comment: the blanks inside it keep it "
      "from being the command word \"setrange\""}},
    {"a tab after a word",
     loaded({"find", "color", "4", "poly\t"}),
     {"DEMO.DAT:9: warning: \"poly\\t\" is logged as a comment: the tab in it keeps it from "
      "being the command word \"poly\""}},
    {"End is no END item",
     crlf({"fsnorth", "0", "End", "save", "end"}),
     {"DEMO.DAT:3: warning: \"End\" is logged as a comment: only \"END\" or \"end\" ends the "
      "command file",
      "DEMO.DAT:4: error: the run stops here: Bad file name or number (\"report\" has not run: "
      "there is no report file to write to)"}},
    {"a stray number",
     loaded({"fsnorth", "0", "5", "6"}),
     {"DEMO.DAT:8: warning: \"5\" is a number logged as a comment: the command before it takes "
      "fewer argument items"}},
    // 2. an argument that is a command word
    {"a forgotten argument",
     loaded({"north", "east", "17000"}),
     {"DEMO.DAT:7: warning: \"east\" is a command word, taken here as an argument of \"north\": "
      "an argument item is missing before it"}},
    {"the option words of find are no mistake",
     loaded({"find", "range", "100", "find", "color", "7", "poly"}),
     {"DEMO.DAT:12: warning: \"poly\" changes nothing: no polygon element has the colour 7"}},
    {"the END item as an argument",
     crlf({"fsnorth", "0", "msg1", "end"}),
     {"DEMO.DAT:4: warning: \"msg1\" takes the END item \"end\" as its argument: an argument "
      "item is missing",
      "DEMO.DAT:4: warning: the run has no \"save\": it writes no output scenery"}},
    {"arguments past the END item",
     crlf({"color", "1", "end"}),
     {"DEMO.DAT:3: warning: \"color\" takes the END item \"end\" as its argument: an argument "
      "item is missing",
      "DEMO.DAT:3: warning: the run has no \"save\": it writes no output scenery"}},
    // 3. text where a number belongs
    {"a number argument without a number",
     loaded({"north", "abc"}),
     {"DEMO.DAT:7: warning: \"abc\" does not begin with a number: \"north\" reads it as 0"}},
    // 4. custom outside 1 to 10
    {"custom 11",
     loaded({"custom", "11", "5"}),
     {"DEMO.DAT:6: warning: \"custom\" index 11 lies outside 1 to 10: it takes no value, and the "
      "next item runs as a command"}},
    // 5. stops, faults, early ends
    {"a find option in capitals",
     loaded({"find", "Number", "1", "line"}),
     {"DEMO.DAT:7: warning: \"Number\" is no option word of \"find\": \"line\", \"taxi\", "
      "\"river\" and \"poly\" stop at it; the option words are \"number\", \"range\" and "
      "\"color\", in lower case",
      "DEMO.DAT:9: error: the run stops here: No valid option found for line criterion"}},
    {"a find option that no command accepts, at its own line",
     loaded({"find", "colr", "5", "poly"}),
     {"DEMO.DAT:7: warning: \"colr\" is no option word of \"find\": \"line\", \"taxi\", "
      "\"river\" and \"poly\" stop at it; the option words are \"number\", \"range\" and "
      "\"color\"",
      "DEMO.DAT:9: error: the run stops here: No valid option found for find criterion"}},
    {"a find option that some command accepts",
     loaded({"find", "range", "0", "line"}),
     {"DEMO.DAT:9: error: the run stops here: SIZE/RANGE: invalid option for LINE criterion"}},
    {"a colour outside the map",
     loaded({"map", "20", "1", "1"}),
     {"DEMO.DAT:6: error: the run stops here: Subscript out of range"}},
    {"a missing source, at the item that named it",
     crlf({"input", "NONE.BGL", "output", "OUT.BGL", "report", "save", "end"}),
     {"DEMO.DAT:1: error: \"input\" names the file \"NONE.BGL\", which does not exist: the run "
      "stops at line 5: Bad source file request..."}},
    {"a source too short",
     crlf({"input", "SHORT.BGL", "output", "OUT.BGL", "report", "save", "end"}),
     {"DEMO.DAT:5: error: the run stops here: Bad source file request..."}},
    {"a missing source folder",
     crlf({"input", "NOWHERE\\SRC.BGL", "output", "OUT.BGL", "report", "save", "end"}),
     {"DEMO.DAT:1: error: \"input\" names \"NOWHERE\\SRC.BGL\", whose folder does not exist: "
      "the run stops at line 5: Path not found"}},
    {"a missing input folder",
     crlf({"indir", "NOWHERE\\", "input", "SRC.BGL", "output", "OUT.BGL", "report", "end"}),
     {"DEMO.DAT:1: error: \"indir\" names the folder \"NOWHERE\\\", which does not exist: the "
      "run stops at line 7: Path not found"}},
    {"a missing output folder",
     crlf({"input", "SRC.BGL", "outdir", "NOWHERE\\", "output", "OUT.BGL", "report", "end"}),
     {"DEMO.DAT:3: error: \"outdir\" names the folder \"NOWHERE\\\", which does not exist: the "
      "run stops at line 7: Path not found"}},
    {"a missing library folder",
     loaded({"libdir", "NOWHERE\\", "library", "OBJ.LIB"}),
     {"DEMO.DAT:6: error: \"libdir\" names the folder \"NOWHERE\\\", which does not exist: the "
      "run stops at line 8: Path not found"}},
    {"the output naming the source",
     crlf({"input", "SRC.BGL", "output", "SRC.BGL", "report", "save", "end"}),
     {"DEMO.DAT:5: error: the run stops here: Output file cannot be the same as input, please "
      "correct."}},
    {"a missing library object",
     loaded({"library", "NONE.LIB"}),
     {"DEMO.DAT:6: error: the run stops here: Can't find scenery file (NONE.LIB), sorry..."}},
    {"the report written before report",
     crlf({"guils", "109.50", "report", "end"}),
     {"DEMO.DAT:1: error: the run stops here: Bad file name or number (\"report\" has not run: "
      "there is no report file to write to)"}},
    {"no END item",
     "fsnorth\r\n0\r\n\r\nx\r\n",
     {"DEMO.DAT:4: error: the run stops here: Input past end of file (the command file has no "
      "\"END\" item)"}},
    // 6. edits and creations that change nothing
    {"a selection of no element",
     loaded({"find", "color", "9", "poly"}),
     {"DEMO.DAT:9: warning: \"poly\" changes nothing: no polygon element has the colour 9"}},
    {"a range above every element",
     loaded({"find", "range", "100", "river"}),
     {"DEMO.DAT:9: warning: \"river\" changes nothing: no river element has a range above 100"}},
    {"find number outside the count",
     loaded({"find", "number", "7", "line"}),
     {"DEMO.DAT:9: warning: \"line\" changes nothing: element 7 lies outside 1 to 2, the line "
      "elements"}},
    {"elements refused as altered",
     loaded({"find", "color", "1", "poly", "poly"}),
     {"DEMO.DAT:10: warning: \"poly\" changes nothing: the 2 elements it selects are already "
      "altered"}},
    {"some elements refused",
     loaded({"find", "number", "1", "poly", "find", "color", "1", "poly"}),
     {"DEMO.DAT:13: warning: \"poly\" changes only some of the elements it selects; left as they "
      "are: 1 already altered"}},
    {"a colour outside 0 to 255, at its item",
     loaded({"color", "0", "0", "300", "find", "color", "1", "poly"}),
     {"DEMO.DAT:9: warning: the value 300 lies outside 0 to 255: \"poly\" on line 13 changes "
      "nothing"}},
    {"a patch colour outside 0 to 255, at its item",
     loaded({"patch", "1", "-2"}),
     {"DEMO.DAT:8: warning: the value -2 lies outside 0 to 255: \"patch\" on line 6 changes "
      "nothing"}},
    {"a colour map outside 0 to 255, at its item",
     loaded({"mapcheck", "300", "0", "find", "range", "0", "river"}),
     {"DEMO.DAT:7: warning: the value 300 lies outside 0 to 255: \"river\" on line 12 changes "
      "nothing"}},
    {"setrange outside the count",
     loaded({"setrange", "2", "9", "0"}),
     {"DEMO.DAT:6: warning: \"setrange\" changes nothing: element 9 lies outside 1 to 3, the "
      "polygon elements"}},
    {"patch of a colour no polygon has",
     loaded({"patch", "9", "2"}),
     {"DEMO.DAT:6: warning: \"patch\" changes nothing: no polygon element has the colour 9"}},
    {"no ILS of the frequency",
     loaded({"point", "110.30"}),
     {"DEMO.DAT:6: warning: \"point\" changes nothing: no ILS of the frequency \"110.30\" is "
      "among the navaid elements"}},
    {"an edit before report",
     crlf({"find", "number", "1", "line", "input", "SRC.BGL", "output", "OUT.BGL", "report", "save",
           "end"}),
     {"DEMO.DAT:4: warning: \"line\" changes nothing: no scenery is loaded yet (\"report\" has "
      "not run)"}},
    // 7. commands without effect
    {"diagnose after report",
     loaded({"diagnose"}),
     {"DEMO.DAT:6: warning: \"diagnose\" after \"report\" has no effect: only \"report\" reads "
      "it"}},
    {"alt and ground",
     loaded({"alt", "300", "ground", "12"}),
     {"DEMO.DAT:6: warning: \"alt\" has no effect: no operation reads the altitude",
      "DEMO.DAT:8: warning: \"ground\" has no effect: no operation reads it"}},
    {"a setting after the last save",
     crlf({"input", "SRC.BGL", "output", "OUT.BGL", "report", "save", "north", "16390", "end"}),
     {"DEMO.DAT:7: warning: \"north\" comes after the last \"save\": no later command uses it"}},
    {"a change after the last save",
     crlf({"input", "SRC.BGL", "output", "OUT.BGL", "report", "save", "size", "9", "setrange", "2",
           "1", "0", "end"}),
     {"DEMO.DAT:9: warning: \"setrange\" comes after the last \"save\": its changes never reach "
      "the output"}},
    // 8. per-object settings put back before any command reads them
    {"a setting before report",
     crlf({"size", "300", "input", "SRC.BGL", "output", "OUT.BGL", "report", "save", "end"}),
     {"DEMO.DAT:1: warning: \"size\" is put back to its default by \"report\" on line 7 before "
      "any command reads it"}},
    {"settings given before report and read after it",
     crlf({"size", "300", "freq", "118.30", "input", "SRC.BGL", "output", "OUT.BGL", "report",
           "size", "200", "com", "save", "end"}),
     {"DEMO.DAT:1: warning: \"size\" is put back to its default by \"report\" on line 9 before "
      "any command reads it"}},
    // 9. line ends that the run reads otherwise than an editor shows them
    {"two lines as one item",
     "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\nsave\r\nend\r\n",
     {"DEMO.DAT:5: warning: \"report\" and \"save\" on lines 5-6 are read as one item "
      "\"reportsave\": line 5 ends in LF alone, the file's other lines in CR LF",
      "DEMO.DAT:7: warning: the run has no \"save\": it writes no output scenery"}},
    {"the END item joined to the line before it",
     "fsnorth\r\n0\r\n\r\nx\ny\nEND\n",
     {"DEMO.DAT:4: warning: \"x\", \"y\" and \"END\" on lines 4-6 are read as one item "
      "\"xyEND\": lines 4-5 end in LF alone, the file's other lines in CR LF",
      "DEMO.DAT:6: error: the run stops here: Input past end of file (the command file has no "
      "\"END\" item)"}},
    {"a quoted item over lines, a line feed alone only at its end",
     "fsnorth\r\n\"1\r\nx\n",
     {"DEMO.DAT:3: error: the run stops here: Input past end of file (the command file has no "
      "\"END\" item)"}},
    {"no save at all",
     crlf({"input", "SRC.BGL", "output", "OUT.BGL", "report", "", "end"}),
     {"DEMO.DAT:7: warning: the run has no \"save\": it writes no output scenery"}},
};

TEST(CheckMode, FindsEachMistakeAtItsLine) {
  for (const MistakeCase& c : kMistakes) {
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
