// The real vek binary on the real disk where the host itself is at stake:
// links planted at the names the program makes for itself, a console that
// cannot be written, a run killed while it holds or waits for its patch
// file, and runs side by side that share an output directory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/run_binary.h"
#include "e2e/started_program.h"
#include "support/sample_scenery.h"

namespace vek::e2e {
namespace {
namespace fs = std::filesystem;
using Files = std::set<std::string>;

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
  return result_of(folder, run_program(VEK_BINARY, folder.path(), {"demo"}), "DEMO", output);
}

void expect_same(const Result& expected, const Result& actual, const std::string& what) {
  EXPECT_EQ(expected.outcome.status, actual.outcome.status) << what;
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

// Sets the process's umask for the runs it starts, and puts it back.
class Umask {
 public:
  explicit Umask(mode_t mask) : previous_(umask(mask)) {}
  ~Umask() { umask(previous_); }

 private:
  mode_t previous_;
};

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
  const Result planted =
      result_of(folder, run_program(VEK_BINARY, folder.path(), {"demo"}), "DEMO", "OUT.BGL");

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
  StartedProgram run(VEK_BINARY, folder.path(), {"demo"}, "/dev/full");
  const Outcome outcome = run.finish();
  EXPECT_EQ(1, outcome.status);
  EXPECT_EQ("vek: the console (standard output) could not be written\n", outcome.errors);
  EXPECT_EQ(alone.report, folder.read("DEMO.RPT"));
  EXPECT_EQ(alone.output, folder.read("OUT.BGL"));
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "OBJ.LIB", "OUT.BGL", "SRC.BGL"}), folder.files());
}

// --- Runs that share a patch file ------------------------------------------

// Holds an exclusive lock on a file, as a run holds its patch file.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT, 0666)) {
    if (fd_ < 0 || flock(fd_, LOCK_EX) != 0) ADD_FAILURE() << "cannot lock " << path;
  }
  ~HeldLock() { release(); }
  void release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// True when some other process holds the lock on `path`.
bool locked_by_another(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool busy = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return busy;
}

// A run killed while it waits for the patch file leaves that file where
// it was, and the next run goes on as if it ran alone.
TEST(KilledRun, WhileWaitingDoesNotBlockTheNext) {
  const Result alone = run_alone(every_command_file());
  TempFolder folder;
  lay_out(folder, every_command_file());
  folder.write("vek.xxx", "left by a run that was killed");
  {
    HeldLock other_run(folder / "vek.xxx");
    StartedProgram waiting(VEK_BINARY, folder.path(), {"demo"});
    ASSERT_TRUE(waiting.wait_for_errors("\n"));
    waiting.kill_now();
    EXPECT_EQ("vek: waiting for another run using vek.xxx\n", waiting.finish().errors);
  }
  const Outcome next = run_program(VEK_BINARY, folder.path(), {"demo"});
  EXPECT_EQ("", next.errors);
  expect_same(alone, result_of(folder, next, "DEMO", "OUT.BGL"), "the next run");
  EXPECT_EQ((Files{"DEMO.DAT", "DEMO.RPT", "OBJ.LIB", "OUT.BGL", "SRC.BGL"}), folder.files());
}

// A run killed while it holds the patch file (it is stopped writing a long
// console that nobody reads) leaves it behind; the next run is not blocked.
TEST(KilledRun, WhileHoldingThePatchFileDoesNotBlockTheNext) {
  const Result alone = run_alone(every_command_file());
  TempFolder folder;
  lay_out(folder, every_command_file());
  std::string held = "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\n";
  for (int i = 0; i < 3000; ++i) held += "comment " + std::string(100, 'x') + "\r\n";
  folder.write("HELD.DAT", held + "end\r\n");
  {
    StartedProgram holding(VEK_BINARY, folder.path(), {"held"});
    bool locked = false;
    for (int i = 0; i < 2000 && !locked; ++i) {
      locked = locked_by_another(folder / "vek.xxx");
      if (!locked) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(locked) << "the run never held its patch file";
    holding.kill_now();
  }
  ASSERT_TRUE(folder.read("vek.xxx").has_value());
  const Outcome next = run_program(VEK_BINARY, folder.path(), {"demo"});
  EXPECT_EQ("", next.errors);
  expect_same(alone, result_of(folder, next, "DEMO", "OUT.BGL"), "the next run");
  EXPECT_FALSE(folder.read("vek.xxx").has_value());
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
    alone.push_back(result_of(own, run_program(VEK_BINARY, own.path(), {"run" + std::to_string(i)}),
                              base, "SHARED/" + output));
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
      runs.push_back(std::make_unique<StartedProgram>(VEK_BINARY, folder.path(),
                                                      std::vector<std::string>{"run" + std::to_string(i)}));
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
        EXPECT_EQ("vek: waiting for another run using SHARED/vek.xxx\n", outcome.errors) << what;
        ++waited;
      }
    }
    EXPECT_EQ(expected_files, folder.files()) << "after round " << round;
  }
  std::printf("[ figures  ] %d of %d runs waited for another run\n", waited, kRuns * kRounds);
}

}  // namespace
}  // namespace vek::e2e
