// `vek --check BASENAME`: the run of BASENAME.DAT over the real files with
// every change kept in memory, and what it found instead of its console.
#ifndef VEK_CHECK_CHECK_MODE_H_
#define VEK_CHECK_CHECK_MODE_H_

#include <functional>
#include <string>
#include <string_view>

#include "host/host_files.h"

namespace vek {

enum class CheckStatus {
  kClean = 0,     // no finding
  kFindings = 1,  // warnings, or the run would stop or fault
};

// Runs the command file of `base_name` as `vek BASENAME` would, reading
// through `files` and changing nothing there, and writes to `out` one line
// per finding ("DEMO.DAT:12: warning: ...") and a summary line.
// `text` on one line, as the check writes its lines: tabs, line ends and
// other control bytes that names and messages may hold, as escapes.
std::string one_line(std::string_view text);

CheckStatus check_command_file(const std::string& base_name, HostFiles& files,
                               const std::function<void(std::string_view)>& out);

}  // namespace vek
#endif  // VEK_CHECK_CHECK_MODE_H_
