// The real vek binary on the real disk where the host itself is at stake:
// links planted at the names the program makes for itself, a console that
// cannot be written, a run killed while it holds or waits for its patch
// file, and runs side by side that share an output directory. A Windows
// vek under Wine runs the console and side-by-side cases; links of this
// host and its flock locks are not what it sees, so the cases that plant
// them are skipped there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/run_binary.h"
#include "support/sample_scenery.h"
#include "support/umask.h"

namespace vek::e2e {
namespace {
namespace fs = std::filesystem;
using Files = std::set<std::string>;

const VekUnderTest& vek() { return vek_under_test(VEK_BINARY); }

// Starts the vek under test with `arguments` in `folder`.
std::unique_ptr<StartedProgram> start_vek(const TempFolder& folder,
                                          const std::vector<std::string>& arguments,
                                          const std::string& console_file = "") {
  if (!vek().windows()) {
    return std::make_unique<StartedProgram>(vek().binary, folder.path(), arguments, console_file);
  }
  std::vector<std::string> words = {vek().binary};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return std::make_unique<StartedProgram>(vek().wine, folder.path(), words, console_file);
}

// A line of vek's own on standard error, as the host ends and spells it.
std::string hint_line(std::string text) {
  if (!vek().windows()) return "vek: " + text + "\n";
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return "vek: " + text + "\r\n";
}

#define SKIP_ON_WINDOWS()                                                          \
  if (vek().windows()) GTEST_SKIP() << "links and flock locks of this host: a " \
                                       "Windows vek under Wine sees neither"

// SRC.BGL and OBJ.LIB, and `commands` as DEMO.DAT.
void lay_out(const TempFolder& folder, const std::string& commands) {
  folder.write("SRC.BGL", sample_scenery());
  folder.write("OBJ.LIB", sample_library_object());
  folder.write("DEMO.DAT", commands);
}

// What a run leaves: its console, standard error, status, report and output.
struct Result {
  Outcome outcome;
  std::optional<std::string> report, output;
};

Result result_of(const TempFolder& folder, const Outcome& outcome, const std::string& base,
                 const std::string& output) {
  return {outcome, folder.read(base + ".RPT"), folder.read(output)};
}

// `commands` run alone as `vek demo` in a folder of its own.
Result run_alone(const std::string& commands, const std::string& output = "OUT.BGL") {
  TempFolder folder;
  lay_out(folder, commands);
  return result_of(folder, start_vek(folder, {"demo"})->finish(), "DEMO", output);
}

void expect_same(const Result& expected, const Result& actual, const std::string& what) {
  EXPECT_EQ(expected.outcome.status, actual.outcome.status)
      << what << "; its standard error: " << actual.outcome.errors;
  EXPECT_EQ(expected.outcome.console, actual.outcome.console) << what;
  EXPECT_EQ(expected.report, actual.report) << what;
  EXPECT_EQ(expected.output, actual.output) << what;
}

// The command file that uses every command, ended by a stop (a second
// "report") after its "save": the patch file is written and kept.
std::string every_command_file_then_a_stop() {
  std::string file = every_command_file();
  file.insert(file.rfind("end\r\n"), "report\r\n");
  return file;
}

bool is_link(const fs::path& path) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(path, ec));
}

// --- Files the program names itself --------------------------------------

struct PlantedCase {
  const char* name;
  bool stop;             // the run ends by a stop: the patch file is kept
  bool dangling_target;  // the links lead to names that do not exist
};

class PlantedLinks : public ::testing::TestWithParam<PlantedCase> {};

// A link at "vek.xxx" and at the name the temporary file of "save" once
// had: the files they lead to stay byte for byte as they were (a link to
// nothing leads to nothing made), the output is a regular file with the
// permissions of any new file, and the run writes what it writes alone.
TEST_P(PlantedLinks, LeaveTheirTargetsAsTheyWere) {
  SKIP_ON_WINDOWS();
  const PlantedCase& c = GetParam();
  const std::string commands = c.stop ? every_command_file_then_a_stop() : every_command_file();
  const Umask mask(027);
  const Result alone = run_alone(commands);

  TempFolder folder;
  lay_out(folder, commands);
  if (!c.dangling_target) {
    folder.write("patch-target", "precious patch target\n");
    folder.write("save-target", "precious save target\n");
  }
  fs::create_symlink(folder / "patch-target", folder / "vek.xxx");
  fs::create_symlink(folder / "save-target", folder / "OUT.BGL.vek-new");
  const Result planted = result_of(folder, start_vek(folder, {"demo"})->finish(), "DEMO", "OUT.BGL");

  expect_same(alone, planted, "with the planted links");
  if (c.dangling_target) {
    EXPECT_FALSE(folder.read("patch-target").has_value());
    EXPECT_FALSE(folder.read("save-target").has_value());
  } else {
    EXPECT_EQ("precious patch target\n", folder.read("patch-target"));
    EXPECT_EQ("precious save target\n", folder.read("save-target"));
  }
  EXPECT_TRUE(is_link(folder / "OUT.BGL.vek-new"));
  struct stat output{};
  ASSERT_EQ(0, lstat((folder / "OUT.BGL").c_str(), &output));
  EXPECT_TRUE(S_ISREG(output.st_mode));
  EXPECT_EQ(0640u, output.st_mode & 07777u);
  if (c.stop) {
    // The kept patch file is a regular file of its own, in place of the link.
    EXPECT_FALSE(is_link(folder / "vek.xxx"));
    EXPECT_EQ(alone.outcome.status, 1);
    ASSERT_TRUE(folder.read("vek.xxx").has_value());
    EXPECT_FALSE(folder.read("vek.xxx")->empty());
  } else {
    EXPECT_EQ(alone.outcome.status, 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "vek.xxx")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PlantedLinks,
    ::testing::Values(PlantedCase{"NormalEnd", false, false}, PlantedCase{"Stop", true, false},
                      PlantedCase{"NormalEndLinksToNothing", false, true},
                      PlantedCase{"StopLinksToNothing", true, true}),
    [](const ::testing::TestParamInfo<PlantedCase>& p) { return std::string(p.param.name); });

// --- The console -----------------------------------------------------------

// Standard output on the full device: every console write fails. The run
// says so on standard error and ends with status 1; its files are written
// as those of a run alone.
TEST(Console, OnAFullDeviceIsAFault) {
  const Result alone = run_alone(every_command_file());
  TempFolder folder;
  lay_out(folder, every_command_file());
  const Outcome outcome = start_vek(folder, {"demo"}, "/dev/full")->finish();
  EXPECT_EQ(1, outcome.status);
  EXPECT_EQ(hint_line("the console (standard output) could not be written"), outcome.errors);
  EXPECT_EQ(alone.report, folder.read("DEMO.RPT"));
  EXPECT_EQ(alone.output, folder.read("OUT.BGL"));
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "OBJ.LIB", "OUT.BGL", "SRC.BGL"}), folder.files());
}

// --- Runs that share a patch file ------------------------------------------

// A run killed while it holds the patch file, and one killed while it
// waits for it, block no later run: the one waiting goes on when the
// holder is killed, as if it had run alone, and the patch file the killed
// holder left behind is used again. The holder is stopped writing a long
// console that nobody reads, after its first block (past "report": the
// patch file is held).
TEST(KilledRun, NeitherAHolderNorAWaiterBlocksTheNext) {
  const Result alone = run_alone(every_command_file());
  TempFolder folder;
  lay_out(folder, every_command_file());
  std::string held = "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\n";
  for (int i = 0; i < 3000; ++i) held += "comment " + std::string(100, 'x') + "\r\n";
  folder.write("HELD.DAT", held + "end\r\n");
  const std::string waiting = hint_line("waiting for another run using vek.xxx");

  const auto holder = start_vek(folder, {"held"});
  ASSERT_TRUE(holder->wait_for_console("Comment:"));
  const auto killed_waiter = start_vek(folder, {"demo"});
  ASSERT_TRUE(killed_waiter->wait_for_errors("\n"));
  killed_waiter->kill_now();
  EXPECT_EQ(waiting, killed_waiter->finish().errors);

  const auto waiter = start_vek(folder, {"demo"});
  ASSERT_TRUE(waiter->wait_for_errors("\n"));
  ASSERT_TRUE(folder.read("vek.xxx").has_value());
  holder->kill_now();
  const Outcome after_holder = waiter->finish();
  EXPECT_EQ(waiting, after_holder.errors);
  expect_same(alone, result_of(folder, after_holder, "DEMO", "OUT.BGL"), "the waiting run");
  EXPECT_FALSE(folder.read("vek.xxx").has_value());

  const Outcome next = start_vek(folder, {"demo"})->finish();
  EXPECT_EQ("", next.errors);
  expect_same(alone, result_of(folder, next, "DEMO", "OUT.BGL"), "the next run");
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "HELD.DAT", "HELD.RPT", "OBJ.LIB", "OUT.BGL", "SRC.BGL"}),
            folder.files());
}

// A patch file held by a process that is not a run (here the test, with
// the host's own lock) makes a run wait as well, and its end lets the run
// go on; a patch file left behind is used again.
TEST(KilledRun, ALockOfTheHostIsWaitedFor) {
  SKIP_ON_WINDOWS();
  const Result alone = run_alone(every_command_file());
  TempFolder folder;
  lay_out(folder, every_command_file());
  folder.write("vek.xxx", "left by a run that was killed");
  const int fd = open((folder / "vek.xxx").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(0, flock(fd, LOCK_EX));
  const auto run = start_vek(folder, {"demo"});
  ASSERT_TRUE(run->wait_for_errors("\n"));
  close(fd);
  const Outcome outcome = run->finish();
  EXPECT_EQ(hint_line("waiting for another run using vek.xxx"), outcome.errors);
  expect_same(alone, result_of(folder, outcome, "DEMO", "OUT.BGL"), "the run");
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "OBJ.LIB", "OUT.BGL", "SRC.BGL"}), folder.files());
}

// Eight command files that differ only in their output name share the
// output directory SHARED, and so its patch file; run eight at a time for
// five rounds, each run ends as it ends alone.
TEST(SideBySide, RunsSharingAnOutputDirectoryEndAsTheyDoAlone) {
  constexpr int kRuns = 8, kRounds = 5;
  std::vector<std::string> commands;
  std::vector<Result> alone;
  for (int i = 1; i <= kRuns; ++i) {
    std::string file = "outdir\r\nSHARED\\\r\n" + every_command_file();
    const std::string output = "OUT" + std::to_string(i) + ".BGL";
    file.replace(file.find("OUT.BGL"), 7, output);
    commands.push_back(file);
    const std::string base = "RUN" + std::to_string(i);
    TempFolder own;
    own.write("SRC.BGL", sample_scenery());
    own.write("OBJ.LIB", sample_library_object());
    own.write(base + ".DAT", file);
    fs::create_directory(own / "SHARED");
    alone.push_back(
        result_of(own, start_vek(own, {"run" + std::to_string(i)})->finish(), base, "SHARED/" + output));
    ASSERT_EQ(0, alone.back().outcome.status) << alone.back().outcome.console;
  }

  TempFolder folder;
  folder.write("SRC.BGL", sample_scenery());
  folder.write("OBJ.LIB", sample_library_object());
  fs::create_directory(folder / "SHARED");
  Files expected_files = {"SRC.BGL", "OBJ.LIB"};
  for (int i = 1; i <= kRuns; ++i) {
    const std::string base = "RUN" + std::to_string(i);
    folder.write(base + ".DAT", commands[static_cast<size_t>(i - 1)]);
    expected_files.insert({base + ".DAT", base + ".RPT", "SHARED/OUT" + std::to_string(i) + ".BGL"});
  }
  int waited = 0;
  for (int round = 1; round <= kRounds; ++round) {
    std::vector<std::unique_ptr<StartedProgram>> runs;
    for (int i = 1; i <= kRuns; ++i) {
      runs.push_back(start_vek(folder, {"run" + std::to_string(i)}));
    }
    for (int i = 1; i <= kRuns; ++i) {
      const Outcome outcome = runs[static_cast<size_t>(i - 1)]->finish();
      const std::string what = "round " + std::to_string(round) + ", RUN" + std::to_string(i);
      const std::string base = "RUN" + std::to_string(i);
      const Result& expected = alone[static_cast<size_t>(i - 1)];
      expect_same(expected,
                  result_of(folder, outcome, base, "SHARED/OUT" + std::to_string(i) + ".BGL"),
                  what);
      if (!outcome.errors.empty()) {
        EXPECT_EQ(hint_line("waiting for another run using SHARED/vek.xxx"), outcome.errors) << what;
        ++waited;
      }
    }
    EXPECT_EQ(expected_files, folder.files()) << "after round " << round;
  }
  std::printf("[ figures  ] %d of %d runs waited for another run\n", waited, kRuns * kRounds);
}

}  // namespace
}  // namespace vek::e2e
