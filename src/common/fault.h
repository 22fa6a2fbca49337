// A stop, a fatal fault or an early end: one value that travels up to the
// run loop, which prints it, closes the channels and sets the exit status.
#ifndef VEK_COMMON_FAULT_H_
#define VEK_COMMON_FAULT_H_

#include <string>

#include "common/fault_texts.h"
#include "common/host_error.h"

namespace vek {

enum class FaultKind {
  kStop,      // an operation ends the run: its `message`, then "STOP"
  kFatal,     // a failed file operation or an impossible value: its text
  kEarlyEnd,  // the run ends at once with `text` as its only console line
  kInterrupted,  // a request from outside (see host_process.h) ended the run
};

struct Fault {
  FaultKind kind;
  std::string text;
  std::string message;  // a stop's own console line
  std::string file;     // the file it is about, as the run named it; empty for none
  HostError error = HostError::kNone;  // what the host answered for `file`
};

// Every raise takes its text from the one list of fault texts.
[[noreturn]] void raise_fatal(std::string text, std::string file = {});
[[noreturn]] void raise_stop(std::string message, std::string file = {});
[[noreturn]] void raise_early_end(std::string text, std::string file = {});

}  // namespace vek
#endif  // VEK_COMMON_FAULT_H_
