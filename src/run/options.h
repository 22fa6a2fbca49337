// The command line: `vek BASENAME` runs a command file; a first word that
// begins with "--" is one of this program's own options.
#ifndef VEK_RUN_OPTIONS_H_
#define VEK_RUN_OPTIONS_H_

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/console.h"
#include "host/host_files.h"
#include "run/interpreter.h"

namespace vek {

// What the program works with: the files and console of a run, and its
// own text besides the run's console lines.
struct Program {
  HostFiles& host;
  Console& console;
  std::function<void(std::string_view)> out;     // standard output: usage, version
  std::function<void(std::string_view)> errors;  // standard error: usage errors, hints
};

// One option: its word, its operands as the usage shows them, one line of
// help, and what it does with the words after it.
struct Option {
  std::string_view word;      // "--check"
  std::string_view operands;  // "" or e.g. "BASENAME"
  std::string_view summary;
  // The program's exit status.
  int (*run)(const std::vector<std::string>& operands, Program& program);
};

// The name and the version ("vek 1.2.3").
std::string version_line();

// The text of `vek --help`, listing --help, --version and `options`.
std::string usage_text(std::span<const Option> options = {});

// The whole program. Besides --help and --version, `options` are the
// options that the caller adds (those of the folders above run/). A first
// word "--" ends the options: the words after it are a run's (so
// `vek -- --X` reads --X.DAT). Any other first word that begins with "--"
// and is no option is a usage error.
int run_command_line(const std::vector<std::string>& arguments, Program& program,
                     std::span<const Option> options = {});

}  // namespace vek
#endif  // VEK_RUN_OPTIONS_H_
