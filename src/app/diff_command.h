// `vek --list SCENERY [--json]`: what the inventory of "report" shows of a
// scenery; `vek --diff BEFORE AFTER [--json]`: what differs between two,
// element by element, field by field.
#ifndef VEK_APP_DIFF_COMMAND_H_
#define VEK_APP_DIFF_COMMAND_H_

#include <string>
#include <vector>

#include "run/options.h"

namespace vek {

// The exit statuses of --diff.
enum class DiffStatus {
  kSame = 0,     // the two files hold the same scenery
  kDiffer = 1,   // they differ
  kTrouble = 2,  // wrong words, a file that cannot be read, or a damaged scenery
};

// Writes the list to standard output and every message to standard
// error. Returns 0 done, 1 a file that cannot be read or a damaged
// scenery, 2 wrong words (the statuses of a run).
int run_list_command(const std::vector<std::string>& operands, Program& program);

// Writes the difference to standard output and every message to standard
// error. Returns a DiffStatus.
int run_diff_command(const std::vector<std::string>& operands, Program& program);

inline constexpr Option kListOption{
    "--list", "SCENERY [--json]",
    "the elements of the scenery SCENERY as\n"
    "              the inventory of \"report\" lists them, or as JSON",
    run_list_command};

inline constexpr Option kDiffOption{
    "--diff", "BEFORE AFTER [--json]",
    "what differs between the sceneries\n"
    "              BEFORE and AFTER: the header, each element changed (field by\n"
    "              field), added or missing; exit 0 same, 1 different, 2 trouble",
    run_diff_command};

}  // namespace vek
#endif  // VEK_APP_DIFF_COMMAND_H_
