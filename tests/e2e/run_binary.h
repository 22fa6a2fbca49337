// Running a program in a folder of its own, and the folder itself: what
// the end-to-end tests need of the host.
#ifndef VEK_TESTS_E2E_RUN_BINARY_H_
#define VEK_TESTS_E2E_RUN_BINARY_H_

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vek::e2e {

// A fresh, empty folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  void write(const std::string& name, const std::string& bytes) const;
  // The file's bytes; nullopt when it does not exist.
  std::optional<std::string> read(const std::string& name) const;
  // Every file below the folder, as relative paths ("SUB/X.BGL").
  std::set<std::string> files() const;

 private:
  std::filesystem::path path_;
};

struct Outcome {
  int status = -1;      // the exit status; -1 when the program did not exit
  std::string console;  // everything written to standard output
  std::string errors;   // everything written to standard error
};

// Variables set to a value, or unset for nullopt; the variables
// VEK_DRIVE_A .. VEK_DRIVE_Z are unset unless given.
using Environment = std::map<std::string, std::optional<std::string>>;

// A program that runs in its folder while the test goes on: for runs side
// by side, a run killed midway, and a console on a device of its own.
class StartedProgram {
 public:
  // Starts `program` with `arguments` in `folder`, standard input empty,
  // and the environment as run_program sets it. Standard error is a pipe;
  // standard output is a pipe too, or the file `console_file` when it is
  // given (such as "/dev/full").
  StartedProgram(const std::string& program, const std::filesystem::path& folder,
                 const std::vector<std::string>& arguments, const std::string& console_file = "",
                 const Environment& environment = {});
  // A program still running is killed.
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  // Reads standard output, or standard error, until it holds `text`;
  // false when the program closes it first.
  bool wait_for_console(const std::string& text) { return wait_for(out_, outcome_.console, text); }
  bool wait_for_errors(const std::string& text) { return wait_for(err_, outcome_.errors, text); }
  // Kills the program at once (SIGKILL) and waits for its end.
  void kill_now();
  // Sends `signal` to the program.
  void send(int signal);
  // Closes the reading end of standard output: a reader that leaves.
  void close_console();
  // Reads both pipes to their end and waits for the program's end; a
  // killed program has status -1.
  Outcome finish();

 private:
  bool wait_for(int& fd, std::string& read_so_far, const std::string& text);

  pid_t child_ = -1;
  int out_ = -1, err_ = -1;
  Outcome outcome_;
};


// In a child process: moves to `folder` and runs `program` with
// `arguments` there; exits with 127 when it cannot.
[[noreturn]] void exec_in(const std::string& program, const std::filesystem::path& folder,
                          const std::vector<std::string>& arguments);

// Runs `program` with `arguments` in `folder` to its end, standard input
// empty.
Outcome run_program(const std::string& program, const std::filesystem::path& folder,
                    const std::vector<std::string>& arguments, const Environment& environment = {});

// The vek under test: VEK_BINARY, or the program in the environment
// variable VEK_E2E_BINARY. When VEK_E2E_WINE names a launcher of Windows
// programs, the binary is a Windows one and runs under it.
struct VekUnderTest {
  std::string binary;
  std::string wine;  // empty: a program of this host
  bool windows() const { return !wine.empty(); }
};
const VekUnderTest& vek_under_test(const std::string& built_binary);

// Runs the vek under test like run_program. A Windows vek ends its lines
// with CR LF on the console and on standard error: they are read as the
// line feeds of this host, and a line feed without its carriage return
// there is an error (std::runtime_error).
Outcome run_vek(const std::string& built_binary, const std::filesystem::path& folder,
                const std::vector<std::string>& arguments, const Environment& environment = {});

}  // namespace vek::e2e
#endif  // VEK_TESTS_E2E_RUN_BINARY_H_
