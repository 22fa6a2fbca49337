// `vek --check BASENAME`: the run of BASENAME.DAT changing no file, with
// its findings on standard output in place of its console.
#ifndef VEK_APP_CHECK_COMMAND_H_
#define VEK_APP_CHECK_COMMAND_H_

#include <string>
#include <vector>

#include "run/options.h"

namespace vek {

// `operands` are the words after "--check": exactly one base name. Returns
// 0 without findings, 1 with any, 2 for other words (a usage error on the
// program's standard error).
int run_check_command(const std::vector<std::string>& operands, Program& program);

inline constexpr Option kCheckOption{
    "--check", "BASENAME",
    "run BASENAME.DAT as\n"
    "              `vek BASENAME` would but changing no file, and list its\n"
    "              likely mistakes (\"DEMO.DAT:12: warning: ...\") and what\n"
    "              it would write",
    run_check_command};

}  // namespace vek
#endif  // VEK_APP_CHECK_COMMAND_H_
