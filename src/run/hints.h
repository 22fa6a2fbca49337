// The run's hints on standard error: lines for the operator besides the
// console lines, which stay exactly as they are. A fault about a file
// that its console line does not name gets where the name leads on the
// host and the command-file lines the name was made from.
#ifndef VEK_RUN_HINTS_H_
#define VEK_RUN_HINTS_H_

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/fault.h"

namespace vek {
struct Run;

// A file the run names, and the items its name was made from.
struct NamedFile {
  std::string what;         // "source", "output", "patch file", ...
  std::vector<long> items;  // in the order of the name's parts
};

// Notes that the run uses `name` as its `what`, made from the settings
// `settings` (the items that last set them; one never set is no part of
// it) and, when not 0, the item `own_item`. The latest note of a name
// holds.
void name_file(Run& run, const std::string& name, std::string_view what,
               std::initializer_list<std::string_view> settings, long own_item = 0);

// The hint for `fault`, without its line end; empty when it has none.
std::string file_fault_hint(Run& run, const Fault& fault);

// The hint for a command file that is not there, without its line end:
// the help for a word that asks for it, the base name for one given with
// ".DAT" (to run with `command`), else the absolute path of the folder it
// was looked for in; empty when the host cannot tell.
std::string command_file_hint(const Run& run, std::string_view command = "vek");

// The hint of a command line without a base name.
inline constexpr const char* kHelpHint = "Try 'vek --help'.";

}  // namespace vek
#endif  // VEK_RUN_HINTS_H_
