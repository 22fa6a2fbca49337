// The real vek binary where the host could turn a save against the run:
// what stands at the output's name, the command file as the output, long
// names, a size limit, a file system without locks, raised rights and the
// hints that follow the host's error.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "e2e/hostile_fixtures.h"
#include "e2e/run_binary.h"

namespace vek::e2e {
namespace {
namespace fs = std::filesystem;

Outcome vek_in(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return run_vek(VEK_BINARY, folder.path(), arguments);
}

std::string last_line(const std::string& console) {
  const size_t end = console.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const size_t start = console.rfind('\n', end);
  return console.substr(start == std::string::npos ? 0 : start + 1, end + 1 - start - 1);
}

// The names in the folder that hold a temporary's mark.
std::vector<std::string> temporaries(const TempFolder& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".vek-") != std::string::npos) found.push_back(name);
  }
  return found;
}

bool have_strace() { return access("/usr/bin/strace", X_OK) == 0; }

// The leak check of a sanitized build cannot run under ptrace: it is left
// out there, the rest of the checks kept.
const Environment kNoLeakCheck = {{"ASAN_OPTIONS", "detect_leaks=0"}};

constexpr char kSaveOut[] =
    "input\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n";

// --- What stands at the output's name -------------------------------------------

// Anything but a file at the name, or where a link there leads, stays as
// it is, and "save" meets "Permission denied".
TEST(SafeSave, OnlyAFileIsEverReplaced) {
  SKIP_ON_WINDOWS("FIFOs, sockets and links to devices");
  struct Case {
    const char* name;
    void (*make)(const fs::path& at);
    fs::file_type kind;  // what stays at the name, followed
    const char* check;   // what --check calls it
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(0, mkfifo(at.c_str(), 0644)); },
       fs::file_type::fifo, "a FIFO"},
      {"a link to a device",
       [](const fs::path& at) { fs::create_symlink("/dev/null", at); },
       fs::file_type::character, "a device"},
      {"a socket",
       [](const fs::path& at) {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(at.string().size(), sizeof address.sun_path);
         at.string().copy(address.sun_path, sizeof address.sun_path - 1);
         ASSERT_EQ(0, bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
         close(fd);
       },
       fs::file_type::socket, "a socket"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    lay_out(folder, kSaveOut);
    c.make(folder / "OUT.BGL");
    const Outcome check = vek_in(folder, {"--check", "DEMO"});
    EXPECT_NE(std::string::npos,
              check.console.find("DEMO.DAT:5: warning: the output \"OUT.BGL\" names " +
                                 std::string(c.check) + ", not a file"))
        << check.console;
    const Outcome run = vek_in(folder, {"DEMO"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("Permission denied in item 6 (save)", last_line(run.console));
    EXPECT_EQ("vek: the output \"OUT.BGL\" (\"output\" on line 3) is " + std::string(c.check) +
                  ", not a file\n",
              run.errors);
    EXPECT_EQ(c.kind, fs::status(folder / "OUT.BGL").type());
    EXPECT_TRUE(temporaries(folder).empty());
  }
}

// A folder whose name differs from the output's only in letter case is
// the output's name, whether "output" comes before "report" or after it,
// and whether the folder is the output's last part or its "outdir".
TEST(SafeSave, AFolderInAnotherLetterCaseIsTheName) {
  struct Case {
    const char* name;
    const char* commands;
    const char* last;  // the console's last line
  };
  const Case cases[] = {
      {"output before report", "input\r\nSRC.BGL\r\noutput\r\nOUT\r\nreport\r\nsave\r\nend\r\n",
       "Permission denied in item 6 (save)"},
      {"output after report", "input\r\nSRC.BGL\r\nreport\r\noutput\r\nOUT\r\nsave\r\nend\r\n",
       "Permission denied in item 6 (save)"},
      {"outdir without output", "outdir\r\nOUT\\\r\ninput\r\nSRC.BGL\r\nreport\r\nsave\r\nend\r\n",
       "Permission denied in item 6 (save)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    lay_out(folder, c.commands);
    fs::create_directory(folder / "out");
    const Outcome run = vek_in(folder, {"DEMO"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(c.last, last_line(run.console));
    EXPECT_FALSE(fs::exists(folder / "OUT"));
    EXPECT_TRUE(fs::is_directory(folder / "out"));
  }
}

// --- The command file as the output ---------------------------------------------

TEST(SafeSave, TheCommandFileIsNeverTheOutput) {
  struct Case {
    const char* name;
    const char* commands;
  };
  const Case cases[] = {
      {"at report, in another letter case",
       "input\r\nSRC.BGL\r\noutput\r\ndemo.dat\r\nreport\r\nsave\r\nend\r\n"},
      {"at save, through the output folder",
       "outdir\r\n.\\\r\ninput\r\nSRC.BGL\r\nreport\r\noutput\r\nDEMO.DAT\r\nsave\r\nend\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    lay_out(folder, c.commands);
    const Outcome run = vek_in(folder, {"DEMO"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("Output file cannot be the same as the command file, please correct.",
              last_line(run.console));
    EXPECT_EQ(c.commands, folder.read("DEMO.DAT"));
  }
}

// --- Long names -------------------------------------------------------------------

// An output name as long as the folder takes is saved; a temporary of it
// that a killed run left (in the shorter form such a name's temporaries
// take) is removed by the next run.
TEST(SafeSave, ANameAsLongAsTheHostTakesIsSaved) {
  SKIP_ON_WINDOWS("names of 255 bytes");
  const std::string name(255, 'y');
  TempFolder folder, plain;
  lay_out(folder, "input\r\nSRC.BGL\r\noutput\r\n" + name + "\r\nreport\r\nsave\r\nend\r\n");
  lay_out(plain, kSaveOut);
  const std::string left = std::string(242, 'y') + ".vek-abcd1234";
  folder.write(left, "left by a killed run");
  const Outcome run = vek_in(folder, {"DEMO"});
  EXPECT_EQ(0, run.status) << run.console;
  EXPECT_EQ(0, vek_in(plain, {"DEMO"}).status);
  EXPECT_EQ(plain.read("OUT.BGL"), folder.read(name));
  EXPECT_TRUE(temporaries(folder).empty());
}

// The output's folder moved away while "save" waits to rename its
// temporary (the rename held back by strace): the output lands in the
// folder where it went, complete, and no temporary stays anywhere.
TEST(SafeSave, AFolderMovedDuringTheSaveTakesTheOutputWithIt) {
  SKIP_ON_WINDOWS("strace");
  if (!have_strace()) GTEST_SKIP() << "needs /usr/bin/strace (Debian package strace)";
  const std::string commands =
      "input\r\nSRC.BGL\r\nreport\r\noutput\r\nsub\\OUT.BGL\r\nsave\r\nend\r\n";
  TempFolder folder, plain;
  lay_out(folder, commands);
  lay_out(plain, kSaveOut);
  fs::create_directory(folder / "sub");
  ASSERT_EQ(0, vek_in(plain, {"DEMO"}).status);
  StartedProgram run("/usr/bin/strace", folder.path(),
                     {"-f", "-o", "/dev/null", "-e",
                      "inject=rename,renameat,renameat2:delay_enter=1000000", vek().binary,
                      "DEMO"},
                     "", kNoLeakCheck);
  // The temporary is there, and the rename waits.
  bool written = false;
  for (int wait = 0; wait < 1000 && !written; ++wait) {
    for (const auto& entry : fs::directory_iterator(folder / "sub")) {
      written = written || entry.path().filename().string().find(".vek-") != std::string::npos;
    }
    if (!written) usleep(5000);
  }
  ASSERT_TRUE(written);
  usleep(200000);
  fs::rename(folder / "sub", folder / "moved");
  const Outcome outcome = run.finish();
  EXPECT_EQ(0, outcome.status) << outcome.console;
  EXPECT_EQ(plain.read("OUT.BGL"), folder.read("moved/OUT.BGL"));
  EXPECT_EQ((std::set<std::string>{"DEMO.DAT", "DEMO.RPT", "OBJ.LIB", "SRC.BGL", "moved/OUT.BGL"}),
            folder.files());
}

// --- The host's limits ------------------------------------------------------------

// Past the size limit of `ulimit -f` a write is a full disk: the run says
// so and leaves no temporary.
TEST(SafeSave, ASizeLimitIsAFullDisk) {
  SKIP_ON_WINDOWS("ulimit");
  TempFolder folder;
  lay_out(folder, kSaveOut);
  const Outcome run = run_program(
      "/bin/sh", folder.path(), {"-c", std::string("ulimit -f 0; exec '") + vek().binary + "' DEMO"},
      kNoLeakCheck);
  EXPECT_EQ(1, run.status);
  EXPECT_NE(std::string::npos, run.console.find("\nDisk full in item 6 (save)\n")) << run.console;
  EXPECT_FALSE(folder.read("OUT.BGL"));
  EXPECT_TRUE(temporaries(folder).empty());
}

// A file system without locks: the lock call fails with ENOLCK, and
// another run removes the patch file first (its removal finds nothing).
// The run says so once and ends well.
TEST(SafeSave, AFileSystemWithoutLocksIsNoFault) {
  SKIP_ON_WINDOWS("strace");
  if (!have_strace()) GTEST_SKIP() << "needs /usr/bin/strace (Debian package strace)";
  TempFolder folder;
  lay_out(folder, kSaveOut);
  TempFolder plain;
  lay_out(plain, kSaveOut);
  const Outcome expected = vek_in(plain, {"DEMO"});
  const Outcome run = run_program(
      "/usr/bin/strace", folder.path(),
      {"-f", "-o", "/dev/null", "-e", "inject=flock:error=ENOLCK", "-e",
       "inject=unlink:error=ENOENT", vek().binary, "DEMO"},
      kNoLeakCheck);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(expected.console, run.console);
  EXPECT_EQ("vek: the file system of vek.xxx keeps no locks: this run goes on without one, so "
            "another run in that folder at the same time is not kept out\n",
            run.errors);
  EXPECT_EQ(plain.read("OUT.BGL"), folder.read("OUT.BGL"));
}

// Set-user-ID or set-group-ID to another user or group, the program
// refuses to run before it reads anything.
TEST(SafeSave, RaisedRightsAreRefused) {
  SKIP_ON_WINDOWS("set-user-ID");
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a copy another owner";
#ifdef VEK_SANITIZED
  GTEST_SKIP() << "the leak check of a sanitized program cannot run with raised rights";
#endif
  for (const mode_t mode : {mode_t{04755}, mode_t{02755}}) {
    SCOPED_TRACE(mode);
    TempFolder folder;
    lay_out(folder, kSaveOut);
    const fs::path copy = folder / "vek-raised";
    fs::copy_file(vek().binary, copy);
    ASSERT_EQ(0, chown(copy.c_str(), 65534, 65534));
    ASSERT_EQ(0, chmod(copy.c_str(), mode));
    const Outcome run = run_program(copy.string(), folder.path(), {"DEMO"});
    EXPECT_EQ(2, run.status);
    EXPECT_EQ("", run.console);
    EXPECT_EQ(
        "vek: refusing to run set-user-ID or set-group-ID: run it with the caller's own rights\n",
        run.errors);
    EXPECT_FALSE(folder.read("DEMO.RPT"));
    EXPECT_FALSE(folder.read("vek.xxx"));
  }
}

// --- Hints that follow the error ----------------------------------------------------

TEST(SafeSave, ANameTooLongIsSaidSo) {
  SKIP_ON_WINDOWS("names of 300 bytes");
  const std::string name(300, 'x');
  TempFolder folder;
  lay_out(folder, "input\r\nSRC.BGL\r\noutput\r\n" + name + "\r\nreport\r\nsave\r\nend\r\n");
  const Outcome run = vek_in(folder, {"DEMO"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("Bad file name in item 6 (save)", last_line(run.console));
  EXPECT_EQ("vek: the output \"" + name +
                "\" (\"output\" on line 3): the name is too long for its folder\n",
            run.errors);
}

TEST(SafeSave, AReadOnlyFileSystemIsSaidSo) {
  SKIP_ON_WINDOWS("mounts");
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a read-only file system";
  TempFolder folder;
  lay_out(folder, "outdir\r\nro\\\r\ninput\r\nSRC.BGL\r\nreport\r\nsave\r\nend\r\n");
  fs::create_directory(folder / "ro");
  if (mount("tmpfs", (folder / "ro").c_str(), "tmpfs", MS_RDONLY, nullptr) != 0) {
    GTEST_SKIP() << "no read-only tmpfs could be mounted here";
  }
  const Outcome run = vek_in(folder, {"DEMO"});
  umount((folder / "ro").c_str());
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("Permission denied in item 5 (report)", last_line(run.console));
  EXPECT_EQ("vek: the patch file \"ro/vek.xxx\" (\"outdir\" on line 1): the file system is "
            "read-only\n",
            run.errors);
}

}  // namespace
}  // namespace vek::e2e
