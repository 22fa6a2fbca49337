// The real vek binary where the run's own course is at stake on a hostile
// host: a signal that asks it to end, a run killed outright before it, a
// host that interrupts its calls, a folder of many thousand files, and an
// output removed at "report" that no "save" writes again. A Windows vek
// under Wine runs what it meets too (the temporaries of a killed run, the
// big folder, the removed output).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/hostile_fixtures.h"
#include "e2e/run_binary.h"
#include "support/sample_scenery.h"

namespace vek::e2e {
namespace {
namespace fs = std::filesystem;

std::unique_ptr<StartedProgram> start_vek(const TempFolder& folder,
                                          const std::vector<std::string>& arguments) {
  if (!vek().windows())
    return std::make_unique<StartedProgram>(vek().binary, folder.path(), arguments);
  std::vector<std::string> words = {vek().binary};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return std::make_unique<StartedProgram>(vek().wine, folder.path(), words);
}

// A line of vek's own on standard error, as the host spells it.
std::string note_line(std::string text) {
  if (vek().windows()) std::replace(text.begin(), text.end(), '/', '\\');
  return "vek: " + text + "\n";
}

// The names below the folder that a "save" of `output` once used.
std::vector<std::string> temporaries(const TempFolder& folder, const std::string& output) {
  std::vector<std::string> found;
  for (const std::string& name : folder.files()) {
    if (name.rfind(output + ".vek-", 0) == 0) found.push_back(name);
  }
  return found;
}

// --- A request to end the run --------------------------------------------------

// SIGINT, SIGTERM and SIGHUP while the run waits for a patch file that
// another holds: the run ends at once with 128 + the signal and says so;
// nothing of a "save" is left.
TEST(Interrupted, ARunWaitingForItsPatchFileEndsWith128AndTheSignal) {
  SKIP_ON_WINDOWS("the signals and flock locks of this host");
  const std::pair<int, const char*> signals[] = {
      {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
  for (const auto& [signal, name] : signals) {
    SCOPED_TRACE(name);
    TempFolder folder;
    lay_out(folder, every_command_file());
    folder.write("vek.xxx", "");
    const int held = open((folder / "vek.xxx").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(0, flock(held, LOCK_EX));
    const auto run = start_vek(folder, {"demo"});
    ASSERT_TRUE(run->wait_for_errors("\n"));
    run->send(signal);
    close(held);  // had the signal come before the wait, the run goes on to its next step
    const Outcome outcome = run->finish();
    EXPECT_EQ(128 + signal, outcome.status);
    EXPECT_EQ(note_line("waiting for another run using vek.xxx") +
                  note_line(std::string("the run was ended by ") + name +
                            " in item 6 (report); its files are left as at a stop"),
              outcome.errors);
    EXPECT_TRUE(temporaries(folder, "OUT.BGL").empty());
  }
}

// Holds each open below a folder until it is allowed (a permission check
// of the file system, fanotify), as a slow disk would; the first open of a
// name that begins with `prefix` calls `at_open` before it is allowed.
class HeldOpens {
 public:
  HeldOpens(const TempFolder& folder, std::string prefix, std::function<void()> at_open)
      : prefix_(std::move(prefix)), at_open_(std::move(at_open)) {
    watch_ = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY);
    if (watch_ >= 0 && fanotify_mark(watch_, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD,
                                     AT_FDCWD, folder.path().c_str()) != 0) {
      close(watch_);
      watch_ = -1;
    }
    if (watch_ >= 0) allow_ = std::thread([this] { allow(); });
  }
  ~HeldOpens() {
    done_ = true;
    if (allow_.joinable()) allow_.join();
    if (watch_ >= 0) close(watch_);
  }
  HeldOpens(const HeldOpens&) = delete;
  HeldOpens& operator=(const HeldOpens&) = delete;
  bool holding() const { return watch_ >= 0; }
  bool seen() const { return seen_; }

 private:
  void allow() {
    while (!done_) {
      pollfd ready{watch_, POLLIN, 0};
      if (poll(&ready, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(watch_, buffer, sizeof buffer);
      for (ssize_t at = 0; n > 0 && at < n;) {
        const auto* event = reinterpret_cast<const fanotify_event_metadata*>(buffer + at);
        char path[4096] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(event->fd);
        static_cast<void>(readlink(link.c_str(), path, sizeof path - 1));
        if (fs::path(path).filename().string().rfind(prefix_, 0) == 0 && !seen_) {
          at_open_();
          seen_ = true;
        }
        const fanotify_response response{event->fd, FAN_ALLOW};
        static_cast<void>(write(watch_, &response, sizeof response));
        close(event->fd);
        at += event->event_len;
      }
    }
  }
  std::string prefix_;
  std::function<void()> at_open_;
  int watch_ = -1;
  std::atomic<bool> done_ = false, seen_ = false;
  std::thread allow_;
};

// SIGTERM while "save" has made its temporary: the run ends with 143 and
// leaves what a stop right after that "save" leaves, and no temporary.
// The test holds the run in the opening of the temporary.
TEST(Interrupted, DuringASaveLeavesWhatAStopLeavesAndNoTemporary) {
  SKIP_ON_WINDOWS("the signals of this host");
  TempFolder stopped, folder;
  std::string stop = every_command_file();
  stop.insert(stop.rfind("end\r\n"), "report\r\n");
  lay_out(stopped, stop);
  ASSERT_EQ(1, start_vek(stopped, {"demo"})->finish().status);
  lay_out(folder, every_command_file());
  std::unique_ptr<StartedProgram> run;
  HeldOpens held(folder, "OUT.BGL.vek-", [&run] { run->send(SIGTERM); });
  if (!held.holding()) GTEST_SKIP() << "fanotify needs CAP_SYS_ADMIN";
  run = start_vek(folder, {"demo"});
  const Outcome outcome = run->finish();
  EXPECT_TRUE(held.seen());
  EXPECT_EQ(143, outcome.status);
  EXPECT_EQ(note_line("the run was ended by SIGTERM in item 63 (save); its files are left as at "
                      "a stop"),
            outcome.errors);
  EXPECT_TRUE(temporaries(folder, "OUT.BGL").empty());
  for (const char* name : {"DEMO.RPT", "OUT.BGL", "vek.xxx"}) {
    EXPECT_EQ(stopped.read(name), folder.read(name)) << name;
  }
}

// SIGINT and then SIGTERM as the temporary is made: the second request
// ends the run in its handler the moment the opening returns, before the
// run holds the new file, and the temporary (named for removal before it
// was made) goes with it.
TEST(Interrupted, TwiceAsTheTemporaryIsMadeLeavesNoTemporary) {
  SKIP_ON_WINDOWS("the signals of this host");
  TempFolder folder;
  lay_out(folder, every_command_file());
  std::unique_ptr<StartedProgram> run;
  HeldOpens held(folder, "OUT.BGL.vek-", [&run] {
    run->send(SIGINT);  // the lower number: delivered first
    run->send(SIGTERM);
  });
  if (!held.holding()) GTEST_SKIP() << "fanotify needs CAP_SYS_ADMIN";
  run = start_vek(folder, {"demo"});
  const Outcome outcome = run->finish();
  EXPECT_TRUE(held.seen());
  EXPECT_EQ(143, outcome.status);
  EXPECT_EQ("", outcome.errors);
  EXPECT_TRUE(temporaries(folder, "OUT.BGL").empty());
  EXPECT_FALSE(folder.read("OUT.BGL").has_value());
}

// A run killed outright leaves its temporary; the next run that saves the
// same output removes it (and only the temporaries of that output).
TEST(Interrupted, TheTemporaryOfARunKilledOutrightGoesAtTheNextSave) {
  TempFolder folder;
  lay_out(folder, every_command_file());
  folder.write("OUT.BGL.vek-k1lled00", "the temporary of a run killed outright");
  folder.write("OTHER.BGL.vek-k1lled00", "another output's");
  folder.write("OUT.BGL.vek-notmine", "no temporary's name");
  EXPECT_EQ(0, start_vek(folder, {"demo"})->finish().status);
  EXPECT_EQ((std::vector<std::string>{"OUT.BGL.vek-notmine"}), temporaries(folder, "OUT.BGL"));
  EXPECT_TRUE(folder.read("OTHER.BGL.vek-k1lled00").has_value());
  EXPECT_TRUE(folder.read("OUT.BGL").has_value());
}

// --- A host that interrupts its calls --------------------------------------------

// Every other call of every kind the disk layer makes fails with EINTR
// (strace's fault injection): each is made again, and the run writes what
// it writes on a quiet host.
TEST(Interrupted, CallsThatTheHostInterruptsAreMadeAgain) {
  SKIP_ON_WINDOWS("the system calls of this host");
  if (access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
#ifdef VEK_SANITIZED
  GTEST_SKIP() << "a program with the sanitizers loads libraries, whose calls would fail too";
#endif
  TempFolder quiet, interrupted;
  for (const TempFolder* folder : {&quiet, &interrupted}) lay_out(*folder, every_command_file());
  quiet.write("vek.xxx", "");  // a patch file of an earlier run: its stat and lock are there too
  interrupted.write("vek.xxx", "");
  const Outcome expected = run_vek(VEK_BINARY, quiet.path(), {"demo"});
  std::vector<std::string> words = {"-f", "-o", "/dev/null"};
  for (const char* call : {"openat", "read", "write", "pwrite64", "close", "rename", "unlink",
                           "newfstatat", "getdents64", "flock", "fcntl"}) {
    words.push_back("-e");
    words.push_back(std::string("inject=") + call + ":error=EINTR:when=1+2");
  }
  words.push_back(vek().binary);
  words.push_back("demo");
  const Outcome outcome = run_program("/usr/bin/strace", interrupted.path(), words);
  EXPECT_EQ(expected.status, outcome.status);
  EXPECT_EQ(expected.console, outcome.console);
  EXPECT_EQ(expected.errors, outcome.errors);
  for (const char* name : {"DEMO.RPT", "OUT.BGL", "vek.xxx"}) {
    EXPECT_EQ(quiet.read(name), interrupted.read(name)) << name;
  }
}

// --- A folder of many files -----------------------------------------------------

// Beside 20,000 other files, a run whose names differ from the files'
// only in letter case finds each of them with one listing of the folder
// (the opens of the folder itself, watched with inotify), and writes what
// it writes in a folder of its own.
TEST(BigFolder, IsListedOnceARun) {
  const std::string commands =
      "input\r\nsrc.bgl\r\noutput\r\nout.bgl\r\nreport\r\nfind\r\ncolor\r\n1\r\npoly\r\n"
      "library\r\nobj.lib\r\nlibrary\r\nobj.lib\r\nsave\r\nlib\r\nobj.lib\r\nsave\r\nend\r\n";
  TempFolder alone, big;
  lay_out(alone, commands);
  lay_out(big, commands);
  for (int i = 0; i < 20000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "F%05d.TXT", i);
    const int fd = open((big / name).c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    close(fd);
  }
  const Outcome expected = start_vek(alone, {"demo"})->finish();
  ASSERT_EQ(0, expected.status) << expected.console;
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(inotify_add_watch(watch, big.path().c_str(), IN_OPEN | IN_ACCESS | IN_CLOSE), 0);
  const Outcome outcome = start_vek(big, {"demo"})->finish();
  // A listing opens the folder and reads it; an open that reads nothing
  // (the folder's own flush, its descriptor for a save) lists nothing.
  int listings = 0;
  bool open = false, read_since = false;
  alignas(inotify_event) char buffer[1 << 16];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if ((event->mask & IN_ISDIR) != 0 && event->len == 0) {
        if ((event->mask & IN_OPEN) != 0) open = true, read_since = false;
        if ((event->mask & IN_ACCESS) != 0 && open && !read_since) read_since = true, ++listings;
        if ((event->mask & IN_CLOSE) != 0) open = false;
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  close(watch);
  // Wine looks names up in folders of its own accord: only the files count there.
  if (!vek().windows()) {
    EXPECT_EQ(1, listings);
  }
  EXPECT_EQ(expected.status, outcome.status);
  EXPECT_EQ(expected.console, outcome.console);
  for (const char* name : {"DEMO.RPT", "out.bgl"}) EXPECT_EQ(alone.read(name), big.read(name));
}

// --- An output removed at "report" ---------------------------------------------

struct RemovedCase {
  const char* name;
  const char* commands;  // after "outdir", "input" and "output" OUT\NEW.BGL
  bool existed;          // OUT\NEW.BGL was there before the run
  int status;
  bool named;  // standard error names the removed output
};

// An output that was there before the run and that "report" removed is
// named on standard error when no "save" wrote it again, however the run
// ended.
TEST(RemovedOutput, IsNamedWhenNoSaveWroteItAgain) {
  const RemovedCase cases[] = {
      {"no save", "report\r\nend\r\n", true, 0, true},
      {"a stop after report", "report\r\nreport\r\nsave\r\nend\r\n", true, 1, true},
      {"a save of another name", "report\r\noutput\r\nOTHER.BGL\r\nsave\r\nend\r\n", true, 0, true},
      {"a save", "report\r\nsave\r\nend\r\n", true, 0, false},
      {"no output before", "report\r\nend\r\n", false, 0, false},
  };
  for (const RemovedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    lay_out(folder, std::string("outdir\r\nOUT\\\r\ninput\r\nSRC.BGL\r\noutput\r\nNEW.BGL\r\n") +
                        c.commands);
    fs::create_directory(folder / "OUT");
    if (c.existed) folder.write("OUT/NEW.BGL", "an earlier output");
    const Outcome outcome = start_vek(folder, {"demo"})->finish();
    EXPECT_EQ(c.status, outcome.status);
    std::string errors = outcome.errors;
    std::erase(errors, '\r');
    EXPECT_EQ(c.named ? "vek: OUT\\NEW.BGL, which was there before this run, was removed at "
                        "\"report\" and no \"save\" wrote it again\n"
                      : "",
              errors);
  }
}

}  // namespace
}  // namespace vek::e2e
