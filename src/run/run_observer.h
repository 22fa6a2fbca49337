// A watcher of a run: told what the interpreter does as it does it, so that
// a tool can judge a command file by its real run. A run without one does
// exactly what it does with one; the calls change nothing.
#ifndef VEK_RUN_RUN_OBSERVER_H_
#define VEK_RUN_RUN_OBSERVER_H_

#include "common/bytes.h"
#include "common/fault.h"

namespace vek {
struct Run;

// How a command uses an argument item it takes.
enum class ArgumentUse {
  kText,    // as text: a name, a message, a frequency
  kNumber,  // read as a number
  kOption,  // the option word of "find": "number", "range" or "color"
};

// What the item at the cursor was.
enum class CommandKind {
  kComment,   // no command word: logged as a comment
  kSettings,  // a settings command
  kAction,    // an action command
};

// How the run ended.
enum class RunEnd {
  kNormal,       // the items were used up and the files closed
  kCommandFile,  // a fault while the command file was read
  kCommand,      // a stop, fault or early end in the command at `Run::command_item`
  kClosing,      // a fault while the files were closed at the end
};

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // The command at `Run::command_item` took the item at the cursor,
  // `text`, for `use`.
  virtual void argument_taken(const Run& run, ByteView text, ArgumentUse use) = 0;

  // The command at `Run::command_item` has done its work, before its log
  // line: the store had made `stores_before` stores when it began (see
  // ElementStore::stores_made).
  virtual void command_finished(const Run& run, CommandKind kind, long stores_before) = 0;

  // The run is over; `fault` is what ended it, null at the normal end.
  virtual void run_ended(const Run& run, RunEnd end, const Fault* fault) = 0;
};

}  // namespace vek
#endif  // VEK_RUN_RUN_OBSERVER_H_
