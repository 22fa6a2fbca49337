// The run: start-up from the command line, the walk through the command
// items with a log line after each command, and the end of the run.
#ifndef VEK_RUN_INTERPRETER_H_
#define VEK_RUN_INTERPRETER_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/console.h"
#include "host/host_files.h"

namespace vek {
struct Run;
class RunObserver;

// How a run ended, and so the program's exit status (the other modes'
// statuses are their own; see the options).
enum class ExitStatus {
  kNormal = 0,      // the normal end of the run
  kFault = 1,       // a stop, a fatal fault or an early end
  kUsageError = 2,  // no base name, an unknown option, or an option used wrongly
  // A request from outside ended the run (see host_process.h): the program
  // exits with 128 + the request's signal number.
  kInterrupted = 128,
};

constexpr int exit_code(ExitStatus status) { return static_cast<int>(status); }

// The whole program: `arguments` are the words after the program's name;
// `observer`, when given, watches the run; `hints`, when given, takes the
// run's hints (see hints.h), one or more whole lines at a time.
ExitStatus run_vek(const std::vector<std::string>& arguments, HostFiles& host, Console& console,
                   RunObserver* observer = nullptr,
                   std::function<void(std::string_view)> hints = {});

// Executes the loaded command items and ends the run; the one place where
// a stop or a fault is caught.
ExitStatus run_commands(Run& run);

}  // namespace vek
#endif  // VEK_RUN_INTERPRETER_H_
