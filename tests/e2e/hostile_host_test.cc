// The real vek binary on a host that does not play along: a console whose
// reader leaves, pipes and devices where files are named, files of any
// size, a patch file that somebody else prepared, closed descriptors, a
// host that interrupts its calls. The cases a Windows vek under Wine meets
// too (pipes, sizes) run there as well; the others are skipped there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/hostile_fixtures.h"
#include "e2e/run_binary.h"
#include "e2e/spawn.h"
#include "support/sample_scenery.h"

namespace vek::e2e {
namespace {
namespace fs = std::filesystem;

// The vek under test, ended when it takes longer than a minute (status
// 124): a run that would hang fails its test.
Outcome vek_within_a_minute(const TempFolder& folder, const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {"60"};
  if (vek().windows()) words.push_back(vek().wine);
  words.push_back(vek().binary);
  words.insert(words.end(), arguments.begin(), arguments.end());
  Outcome outcome = run_program("/usr/bin/timeout", folder.path(), words);
  for (std::string* text : {&outcome.console, &outcome.errors}) {
    std::erase(*text, '\r');
  }
  return outcome;
}

// The command file that uses every command, ended by a stop (a second
// "report") after its "save": the patch file is written and kept.
std::string every_command_file_then_a_stop() {
  std::string file = every_command_file();
  file.insert(file.rfind("end\r\n"), "report\r\n");
  return file;
}

// What a run leaves in its folder.
struct Left {
  std::optional<std::string> report, output, patch;
  std::set<std::string> files;
  bool operator==(const Left&) const = default;
};

Left left_in(const TempFolder& folder) {
  return {folder.read("DEMO.RPT"), folder.read("OUT.BGL"), folder.read("vek.xxx"), folder.files()};
}

bool sanitized() {
#ifdef VEK_SANITIZED
  return true;
#else
  return false;
#endif
}

// --- A console whose reader leaves ------------------------------------------

// `vek DEMO | head`, with head gone before the first block: the run goes
// on as with a working console, writes the files it writes then, and ends
// with status 1 and its one line on standard error.
TEST(Console, AReaderThatLeavesEndsTheRunWithItsFilesWritten) {
  SKIP_ON_WINDOWS("SIGPIPE");
  std::string commands = every_command_file();
  // Over 64 KiB of console after "report", so that blocks are written in
  // the middle of the run.
  std::string comments;
  for (int i = 0; i < 1000; ++i) comments += "comment " + std::string(80, 'x') + "\r\n";
  commands.insert(commands.find("find\r\n"), comments);
  TempFolder alone, piped;
  lay_out(alone, commands);
  lay_out(piped, commands);
  ASSERT_EQ(0, spawn(vek().binary, alone.path(), {"demo"}).status);
  const Spawned run = spawn(vek().binary, piped.path(), {"demo"}, {.output_reader_gone = true});
  EXPECT_EQ(0, run.signal);
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("vek: the console (standard output) could not be written\n", run.errors);
  EXPECT_EQ(left_in(alone), left_in(piped));
}

// --- Pipes and devices where a file is named ---------------------------------

struct SpecialCase {
  const char* name;
  const char* commands;  // DEMO.DAT; nullptr: DEMO.DAT is the pipe
  std::vector<std::string> arguments;
  // A line of the console (or of standard error for --map): its start,
  // the fault's text and its end.
  std::string start, end;
  bool posix_only = false;
};

// A pipe that nobody writes to, or an endless device, where the program
// reads a file: refused at once as no file ("Permission denied", as a
// folder is), never a wait. (Under Wine a pipe of this host is no file
// Windows knows: any fault, at once, will do there.)
TEST(SpecialFiles, APipeOrADeviceIsRefusedAtOnce) {
  const std::string report = "input\r\nPIPE.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n";
  const std::string library =
      "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nlibrary\r\nPIPE.BGL\r\nsave\r\nend\r\n";
  const std::string zero = "input\r\n/dev/zero\r\noutput\r\nOUT.BGL\r\nreport\r\nend\r\n";
  const SpecialCase cases[] = {
      {"the source", report.c_str(), {"demo"}, "", " in item 5 (report)"},
      {"a library object", library.c_str(), {"demo"}, "", " in item 6 (library)"},
      {"the command file", nullptr, {"demo"}, "", " in DEMO.DAT"},
      {"the source of a check",
       report.c_str(),
       {"--check", "demo"},
       "DEMO.DAT:5: error: the run stops here: ",
       ""},
      {"the scenery of a map",
       report.c_str(),
       {"--map", "PIPE.BGL", "-o", "MAP.SVG"},
       "vek --map: cannot read PIPE.BGL: ",
       ""},
      {"/dev/zero as the source", zero.c_str(), {"demo"}, "", " in item 5 (report)", true},
  };
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.posix_only && vek().windows()) continue;
    TempFolder folder;
    folder.write("SRC.BGL", sample_scenery());
    if (c.commands) folder.write("DEMO.DAT", c.commands);
    ASSERT_EQ(0, mkfifo((folder / (c.commands ? "PIPE.BGL" : "DEMO.DAT")).c_str(), 0644));
    const Outcome outcome = vek_within_a_minute(folder, c.arguments);
    EXPECT_EQ(1, outcome.status);
    const std::string& text = c.arguments[0] == "--map" ? outcome.errors : outcome.console;
    if (vek().windows()) {
      const size_t at = text.find(c.start);
      EXPECT_NE(std::string::npos, at) << text;
      EXPECT_NE(std::string::npos, text.find(c.end + "\n", at)) << text;
    } else {
      // The options that read a scenery say what stands there.
      const std::string fault = c.arguments[0] == "--map"
                                    ? "not a file (a folder, a pipe or a device)"
                                    : "Permission denied";
      EXPECT_NE(std::string::npos, text.find(c.start + fault + c.end + "\n")) << text;
    }
    EXPECT_FALSE(folder.read("OUT.BGL").has_value());
  }
}

// --- No read larger than the format uses --------------------------------------

// `bytes` followed by zero bytes up to `size`, which may be a sparse file
// of gigabytes.
void write_padded(const TempFolder& folder, const std::string& name, const std::string& bytes,
                  off_t size) {
  folder.write(name, bytes);
  ASSERT_EQ(0, truncate((folder / name).c_str(), size));
}

const char* const kReportAndSave =
    "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n";
const std::string kTooLong =
    "Bad scenery file: longer than 65535 bytes, the most a scenery holds in item 5 (report)\n";

// A source of 65,535 bytes (a scenery and zero bytes after it) loads; one
// byte more is no scenery, and neither is a library object that long.
TEST(Bounds, ASourceOrLibraryObjectLongerThanASceneryIsRefused) {
  for (const off_t size : {65535, 65536}) {
    SCOPED_TRACE(size);
    TempFolder folder;
    folder.write("DEMO.DAT", kReportAndSave);
    write_padded(folder, "SRC.BGL", sample_scenery(), size);
    const Outcome outcome = vek_within_a_minute(folder, {"demo"});
    if (size == 65535) {
      EXPECT_EQ(0, outcome.status) << outcome.console;
      EXPECT_EQ(sample_scenery(), folder.read("OUT.BGL"));
    } else {
      EXPECT_EQ(1, outcome.status);
      EXPECT_NE(std::string::npos, outcome.console.find(kTooLong)) << outcome.console;
      EXPECT_FALSE(folder.read("OUT.BGL").has_value());
    }
  }
  TempFolder folder;
  lay_out(folder,
          "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nlibrary\r\nOBJ.LIB\r\nend\r\n");
  write_padded(folder, "OBJ.LIB", sample_library_object(), 65536);
  const Outcome outcome = vek_within_a_minute(folder, {"demo"});
  EXPECT_EQ(1, outcome.status);
  EXPECT_NE(std::string::npos,
            outcome.console.find("Bad library file (OBJ.LIB): longer than 65535 bytes in item 6 "
                                 "(library)\n"))
      << outcome.console;
  // The options that read sceneries refuse one as long.
  write_padded(folder, "SRC.BGL", sample_scenery(), 65536);
  const std::pair<std::vector<std::string>, int> options[] = {
      {{"--map", "SRC.BGL", "-o", "MAP.SVG"}, 1}, {{"--list", "SRC.BGL"}, 1}};
  for (const auto& [arguments, status] : options) {
    const Outcome refused = vek_within_a_minute(folder, arguments);
    EXPECT_EQ(status, refused.status) << arguments[0];
    EXPECT_EQ("vek " + arguments[0] +
                  ": cannot read SRC.BGL: longer than 65535 bytes, the most a scenery holds\n",
              refused.errors);
  }
}

// Sources of 2 GiB, all zero bytes or a scenery followed by them, are
// refused having taken a few MiB: the rest is never read.
TEST(Bounds, AHugeSourceIsNeverReadWhole) {
  SKIP_ON_WINDOWS("the resident memory of a process");
  if (sanitized()) GTEST_SKIP() << "the sanitizers' memory is not the program's";
  for (const std::string& start : {std::string(), sample_scenery()}) {
    TempFolder folder;
    folder.write("DEMO.DAT", kReportAndSave);
    write_padded(folder, "SRC.BGL", start, off_t{2} << 30);
    const Spawned run = spawn(vek().binary, folder.path(), {"demo"});
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.console.find(kTooLong)) << run.console;
    EXPECT_LT(run.peak_kib, 32 * 1024);
  }
}

// A command file that takes more memory than the host gives is a fault
// (status 1, "Out of memory"), never an abort; and a large one takes
// about twice its size.
TEST(Memory, RunningOutIsAFaultAndACommandFileTakesAboutTwiceItsSize) {
  SKIP_ON_WINDOWS("limits on a process's memory");
  if (sanitized()) GTEST_SKIP() << "the sanitizers' memory is not the program's";
  std::string commands = "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\n";
  const std::string lines = "north\r\n16384.5\r\neast\r\n16200.25\r\nthis is a comment\r\n";
  while (commands.size() < (size_t{32} << 20)) commands += lines;
  commands += "save\r\nend\r\n";
  TempFolder folder;
  lay_out(folder, commands);
  const Spawned limited =
      spawn(vek().binary, folder.path(), {"demo"}, {.address_space = size_t{48} << 20});
  EXPECT_EQ(0, limited.signal);
  EXPECT_EQ(1, limited.status);
  EXPECT_NE(std::string::npos, limited.console.find("Out of memory in DEMO.DAT\n"));

  const Spawned run = spawn(vek().binary, folder.path(), {"demo"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(sample_scenery(), folder.read("OUT.BGL"));
  EXPECT_LT(run.peak_kib, static_cast<long>(commands.size() / 1024 * 5 / 2));
}

// --- A patch file that somebody else prepared ---------------------------------

// A "vek.xxx" that is a second name of another file, or a file of another
// user, is never written into: it is replaced by the run's own file, which
// holds what it holds after a run alone.
TEST(PatchFile, ASecondNameOrAnotherUsersFileIsReplaced) {
  SKIP_ON_WINDOWS("hard links and owners of this host");
  TempFolder alone;
  lay_out(alone, every_command_file_then_a_stop());
  ASSERT_EQ(1, spawn(vek().binary, alone.path(), {"demo"}).status);
  for (const bool hard_link : {true, false}) {
    SCOPED_TRACE(hard_link ? "a hard link" : "another user's file");
    TempFolder folder;
    lay_out(folder, every_command_file_then_a_stop());
    folder.write("KEEP.TXT", "somebody else's\n");
    if (hard_link) {
      ASSERT_EQ(0, link((folder / "KEEP.TXT").c_str(), (folder / "vek.xxx").c_str()));
    } else {
      folder.write("vek.xxx", "somebody else's\n");
      if (chown((folder / "vek.xxx").c_str(), 4321, 4321) != 0) {
        GTEST_SKIP() << "another owner needs root";
      }
    }
    EXPECT_EQ(1, spawn(vek().binary, folder.path(), {"demo"}).status);
    EXPECT_EQ("somebody else's\n", folder.read("KEEP.TXT"));
    EXPECT_EQ(alone.read("vek.xxx"), folder.read("vek.xxx"));
    struct stat patch {};
    ASSERT_EQ(0, lstat((folder / "vek.xxx").c_str(), &patch));
    EXPECT_EQ(1u, patch.st_nlink);
    EXPECT_EQ(geteuid(), patch.st_uid);
  }
}

// --- Closed descriptors -------------------------------------------------------

// Started with standard output or standard error closed, or all three
// standard descriptors, the run writes no line into a file it opens: with
// standard output closed its files are those of a run alone; with standard
// error closed, a hint (a drive not mapped) goes nowhere.
TEST(ClosedDescriptors, NoFileTakesTheirPlace) {
  SKIP_ON_WINDOWS("descriptors 0 to 2");
  const std::string unmapped =
      "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\n"
      "setrange\r\n2\r\n1\r\n9\r\nlibrary\r\nQ:OBJ.LIB\r\nend\r\n";
  for (const std::string& commands : {every_command_file_then_a_stop(), unmapped}) {
    TempFolder alone, closed_output, closed_errors, closed_all;
    for (const TempFolder* folder : {&alone, &closed_output, &closed_errors, &closed_all}) {
      lay_out(*folder, commands);
    }
    const Spawned run = spawn(vek().binary, alone.path(), {"demo"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(run.status,
              spawn(vek().binary, closed_output.path(), {"demo"}, {.close_output = true}).status);
    EXPECT_EQ(run.status,
              spawn(vek().binary, closed_errors.path(), {"demo"}, {.close_errors = true}).status);
    const SpawnOptions all{.close_input = true, .close_output = true, .close_errors = true};
    EXPECT_EQ(run.status, spawn(vek().binary, closed_all.path(), {"demo"}, all).status);
    EXPECT_EQ(left_in(alone), left_in(closed_output));
    EXPECT_EQ(left_in(alone), left_in(closed_errors));
    EXPECT_EQ(left_in(alone), left_in(closed_all));
  }
}

// --- What the host says ---------------------------------------------------------

// A name too long for the host is "Bad file name"; a device that is full
// is "Disk full" (here the report, a link the user made to /dev/full).
TEST(HostErrors, ANameTooLongIsABadFileNameAndAFullDeviceIsDiskFull) {
  SKIP_ON_WINDOWS("names and devices of this host");
  TempFolder folder;
  lay_out(folder, "input\r\nSRC.BGL\r\noutput\r\n" + std::string(300, 'N') +
                      ".BGL\r\nreport\r\nsave\r\nend\r\n");
  Outcome outcome = run_vek(VEK_BINARY, folder.path(), {"demo"});
  EXPECT_EQ(1, outcome.status);
  EXPECT_NE(std::string::npos, outcome.console.find("\nBad file name in item 6 (save)\n"))
      << outcome.console;

  TempFolder full;
  lay_out(full, every_command_file());
  fs::create_symlink("/dev/full", full / "DEMO.RPT");
  outcome = run_vek(VEK_BINARY, full.path(), {"demo"});
  EXPECT_EQ(1, outcome.status);
  EXPECT_NE(std::string::npos, outcome.console.find("\nDisk full at the end of the run\n"))
      << outcome.console;
}

}  // namespace
}  // namespace vek::e2e
