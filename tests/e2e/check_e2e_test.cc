// vek --check with the real binary on real files: the findings on standard
// output, the exit status, and not one file of the folder created, changed
// or removed, where the same command file run for real would do all three.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/run_binary.h"
#include "support/sample_scenery.h"

namespace vek::e2e {
namespace {
namespace fs = std::filesystem;

Outcome vek(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return run_program(VEK_BINARY, folder.path(), arguments);
}

// Everything below the folder: each entry's kind, bytes and time of last
// change.
struct Entry {
  bool directory = false;
  std::string bytes;
  fs::file_time_type changed;
  bool operator==(const Entry&) const = default;
};
using Listing = std::map<std::string, Entry>;

Listing listing(const TempFolder& folder) {
  Listing entries;
  entries["."] = {true, "", fs::last_write_time(folder.path())};
  for (const auto& e : fs::recursive_directory_iterator(folder.path())) {
    const std::string name = fs::relative(e.path(), folder.path()).generic_string();
    entries[name] = {e.is_directory(), e.is_directory() ? "" : *folder.read(name),
                     fs::last_write_time(e.path())};
  }
  return entries;
}

// An earlier output, an earlier report and the patch file of an earlier
// run, beside the source and a library object; every time of last change
// set an hour back, so that a rewrite with the same bytes shows too.
void earlier_run(const TempFolder& folder) {
  folder.write("SRC.BGL", sample_scenery());
  folder.write("OBJ.LIB", sample_library_object());
  folder.write("OUT/NEW.BGL", "an earlier output");
  folder.write("OUT/vek.xxx", "copies of an earlier run");
  folder.write("DEMO.RPT", "an earlier report\r\n");
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& e : fs::recursive_directory_iterator(folder.path())) {
    fs::last_write_time(e.path(), hour_ago);
  }
  fs::last_write_time(folder.path(), hour_ago);
}

const char* const kEdits =
    "outdir\r\nOUT\\\r\ninput\r\nSRC.BGL\r\noutput\r\nNEW.BGL\r\nreport\r\n"
    "find\r\ncolor\r\n1\r\npoly\r\nlibrary\r\nOBJ.LIB\r\n";

TEST(Check, LeavesEveryFileAsItWasWhereTheRunWouldChangeThem) {
  TempFolder folder;
  earlier_run(folder);
  folder.write("DEMO.DAT", std::string(kEdits) + "save\r\nend\r\n");
  folder.write("STOPS.DAT", std::string(kEdits) + "find\r\nNumber\r\n1\r\nline\r\nsave\r\nend\r\n");
  const Listing before = listing(folder);

  const Outcome clean = vek(folder, {"--check", "demo"});
  EXPECT_EQ(0, clean.status);
  EXPECT_EQ("", clean.errors);
  EXPECT_EQ(0u, clean.console.rfind(
                    "DEMO.DAT: 0 warnings, 0 errors; the run would write OUT\\NEW.BGL (", 0))
      << clean.console;
  EXPECT_EQ(before, listing(folder));

  const Outcome stops = vek(folder, {"--check", "STOPS"});
  EXPECT_EQ(1, stops.status);
  EXPECT_EQ(
      "STOPS.DAT:7: warning: \"report\" removes OUT\\NEW.BGL, which was there before this run, "
      "and no \"save\" writes it again\n"
      "STOPS.DAT:15: warning: \"Number\" is no option word of \"find\": \"line\", \"taxi\", "
      "\"river\" and \"poly\" stop at it; the option words are \"number\", \"range\" and "
      "\"color\", in lower case\n"
      "STOPS.DAT:17: error: the run stops here: No valid option found for line criterion\n"
      "STOPS.DAT: 2 warnings, 1 error; the run would stop at line 17\n",
      stops.console);
  EXPECT_EQ(before, listing(folder));

  // The same command file run for real replaces the output and the report
  // and removes the patch file.
  const Outcome run = vek(folder, {"demo"});
  EXPECT_EQ(0, run.status);
  const Listing after = listing(folder);
  EXPECT_EQ(0u, after.count("OUT/vek.xxx"));
  ASSERT_EQ(1u, after.count("OUT/NEW.BGL"));
  EXPECT_NE(before.at("OUT/NEW.BGL"), after.at("OUT/NEW.BGL"));
  EXPECT_NE(before.at("DEMO.RPT"), after.at("DEMO.RPT"));
  // ... and writes the output the check said it would.
  const std::string size = std::to_string(after.at("OUT/NEW.BGL").bytes.size());
  EXPECT_EQ(
      "DEMO.DAT: 0 warnings, 0 errors; the run would write OUT\\NEW.BGL (" + size + " bytes)\n",
      clean.console);
}

// An output that cannot be written, found by the check without a change
// to any file: its folder missing, or a folder at its name. For real, the
// run stops where the check said it would.
TEST(Check, AnOutputThatCannotBeWrittenIsFoundAtTheItemThatNamedIt) {
  const struct {
    const char* name;
    const char* command_file;
    const char* findings;
    const char* run_stop;  // what the real run's console shows; null: no stop
  } cases[] = {
      {"missing folder", "outdir\r\nNOWHERE\\\r\ninput\r\nSRC.BGL\r\nreport\r\nsave\r\nend\r\n",
       "DEMO.DAT:1: error: \"outdir\" names the folder \"NOWHERE\\\", which does not exist: the "
       "run stops at line 5: Path not found\n"
       "DEMO.DAT: 0 warnings, 1 error; the run would stop at line 5\n",
       "Path not found in item 5 (report)"},
      {"folder at the name", "outdir\r\nOUT\\\r\ninput\r\nSRC.BGL\r\nreport\r\nend\r\n",
       "DEMO.DAT:5: warning: the output \"OUT\\\" names a folder, not a file: \"report\" leaves "
       "it as it is, and \"save\" cannot write there\n"
       "DEMO.DAT:6: warning: the run has no \"save\": it writes no output scenery\n"
       "DEMO.DAT: 2 warnings, 0 errors; the run would write no output scenery\n",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    earlier_run(folder);
    folder.write("DEMO.DAT", c.command_file);
    const Listing before = listing(folder);
    const Outcome check = vek(folder, {"--check", "DEMO"});
    EXPECT_EQ(1, check.status);
    EXPECT_EQ(c.findings, check.console);
    EXPECT_EQ(before, listing(folder));
    if (c.run_stop == nullptr) continue;
    const Outcome run = vek(folder, {"DEMO"});
    EXPECT_NE(std::string::npos, run.console.find(c.run_stop)) << run.console;
  }
}

TEST(Check, TheCommandFileIsNamedAsGivenAndAsFoundOnDisk) {
  TempFolder folder;
  earlier_run(folder);
  const std::string commands = "input\r\nSRC.BGL\r\nreport\r\nend\r\n";
  folder.write("demo.dat", commands);
  folder.write("Ex2/Demo.Dat", commands);
  const struct {
    std::vector<std::string> arguments;
    std::string name;
  } cases[] = {
      {{"--check", "demo"}, "demo.dat"},
      {{"--check", "DEMO"}, "demo.dat"},
      {{"--check", "ex2/demo"}, "ex2/Demo.Dat"},
      {{"--check", "EX2\\demo"}, "EX2\\Demo.Dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    const Outcome check = vek(folder, c.arguments);
    EXPECT_EQ(c.name + ":4: warning: the run has no \"save\": it writes no output scenery\n" +
                  c.name + ": 1 warning, 0 errors; the run would write no output scenery\n",
              check.console);
  }
}

TEST(Check, UsageErrorsExitWithTwo) {
  TempFolder folder;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--check"}, {"--check", "A", "B"}, {"--check", " "}}) {
    const Outcome run = vek(folder, arguments);
    EXPECT_EQ(2, run.status);
    EXPECT_EQ("", run.console);
    EXPECT_NE(std::string::npos, run.errors.find("Usage: vek --check BASENAME")) << run.errors;
  }
  EXPECT_TRUE(folder.files().empty());
}

}  // namespace
}  // namespace vek::e2e
