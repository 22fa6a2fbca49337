// The commands of the command language, in one table: each word, its kind,
// the argument items it takes and how each is read, the settings it reads,
// the element type an action works on and the code it runs. The
// interpreter dispatches from it; the check reads it.
#ifndef VEK_RUN_COMMAND_TABLE_H_
#define VEK_RUN_COMMAND_TABLE_H_

#include <span>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "scenery/element_outcome.h"

namespace vek {
struct Run;
struct FindRules;

// How a command reads an argument item.
enum class ArgumentUse {
  kText,    // as text: a message, an identifier, a frequency
  kFolder,  // as a folder's name, put before the names of files
  kFile,    // as a file's name
  kNumber,  // read as a number
  kOption,  // as the option word of the find criterion
};

// What the item at the cursor was.
enum class CommandKind {
  kComment,   // no command word: logged as a comment
  kSettings,  // a settings command
  kAction,    // an action command
};

struct Argument {
  std::string_view name;  // the setting it sets, or what it gives
  ArgumentUse use;
  // Taken only when the argument before it, read as a number and rounded,
  // lies in `low`..`high`; an argument with low > high is always taken.
  int low = 1;
  int high = 0;
  bool conditional() const { return low <= high; }
};

// The argument items a command took, in order: views of the command
// file's bytes, or of the run's copy of an item whose dropped bytes are
// gone, that last while the command runs.
using Arguments = std::vector<ByteView>;

// What a command did, for a watcher of the run.
struct CommandOutcome {
  ElementOutcome elements;              // what its operation did to elements
  std::vector<std::string_view> reset;  // per-object settings it put back
  Bytes written;                        // the output scenery it wrote
  // The settings its operation changed as it worked; the run applied them.
  std::vector<std::string_view> changed;
};

struct Command {
  std::string_view word;
  std::span<const Argument> arguments = {};
  // The settings it sets when its arguments do not name them.
  std::span<const std::string_view> sets = {};
  std::span<const std::string_view> reads = {};
  // One of the two: a settings command changes settings only; an action
  // runs an operation and says what it did.
  void (*set)(Run& run, const Arguments& arguments) = nullptr;
  CommandOutcome (*act)(Run& run, const Command& command, const Arguments& arguments) = nullptr;
  // The type of the elements an action chooses among; 0 when it adds an
  // element or takes the type from its arguments.
  int element_type = 0;
  // How it applies the find criterion; null when it does not.
  const FindRules* find = nullptr;

  CommandKind kind() const {
    return set != nullptr ? CommandKind::kSettings : CommandKind::kAction;
  }
  // The settings it sets: `sets`, else its arguments' names.
  std::vector<std::string_view> settings_set() const;
};

// Every command, in the order of the table.
std::span<const Command> commands();

// The command of `word` (lower case); null when the word is a comment.
const Command* find_command(std::string_view word);
// The same for a word in any letter case.
const Command* find_command_in_any_case(ByteView text);

// The option words of the find criterion.
std::vector<std::string_view> find_options();
// True when `option` is one of them; true when some action that applies
// the criterion chooses elements by it.
bool is_find_option(ByteView option);
bool accepted_find_option(ByteView option);

}  // namespace vek
#endif  // VEK_RUN_COMMAND_TABLE_H_
