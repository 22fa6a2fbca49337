// A program that runs in its folder while the test goes on: for runs side
// by side, a run killed midway, and a console on a device of its own.
#ifndef VEK_TESTS_E2E_STARTED_PROGRAM_H_
#define VEK_TESTS_E2E_STARTED_PROGRAM_H_

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/run_binary.h"

namespace vek::e2e {

class StartedProgram {
 public:
  // Starts `program` with `arguments` in `folder`, standard input empty and
  // the variables VEK_DRIVE_A .. VEK_DRIVE_Z unset. Standard error is a
  // pipe; standard output is a pipe too, or the file `console_file` when
  // it is given (such as "/dev/full").
  StartedProgram(const std::string& program, const std::filesystem::path& folder,
                 const std::vector<std::string>& arguments, const std::string& console_file = "");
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
  // Reads both pipes to their end and waits for the program's end; a
  // killed program has status -1.
  Outcome finish();

 private:
  bool wait_for(int& fd, std::string& read_so_far, const std::string& text);

  pid_t child_ = -1;
  int out_ = -1, err_ = -1;
  Outcome outcome_;
};

}  // namespace vek::e2e
#endif  // VEK_TESTS_E2E_STARTED_PROGRAM_H_
