// A watcher of a run: told what the interpreter does as it does it, so that
// a tool can judge a command file by its real run. A run without one does
// exactly what it does with one; the calls change nothing.
#ifndef VEK_RUN_RUN_OBSERVER_H_
#define VEK_RUN_RUN_OBSERVER_H_

#include "common/bytes.h"
#include "common/fault.h"
#include "run/command_table.h"

namespace vek {
struct Run;

// How the run ended.
enum class RunEnd {
  kNormal,       // the items were used up and the files closed
  kCommandFile,  // a fault while the command file was read
  kCommand,      // a stop, fault or early end in the command at `Run::command_item`
  kClosing,      // a fault while the files were closed at the end
};

// A folder setting that a command put before a file's name, as it is.
struct FolderJoin {
  std::string_view setting;  // "outdir", "indir", "libdir"
  Bytes folder;              // its value
  Bytes name;                // the name put after it
  Bytes joined;              // the two, one after the other
};

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // The command at `Run::command_item` took the item at the cursor,
  // `text`, as `argument`.
  virtual void argument_taken(const Run& run, ByteView text, const Argument& argument) = 0;

  // The item at `Run::command_item` has been executed, before its log
  // line: `command` is null for a comment; `outcome` is what it did.
  virtual void command_finished(const Run& run, const Command* command,
                                const CommandOutcome& outcome) = 0;

  // The command at `Run::command_item` put the folder setting of `join`
  // before a file's name.
  virtual void folder_joined(const Run& run, const FolderJoin& join) {
    (void)run;
    (void)join;
  }

  // The run is over; `fault` is what ended it, null at the normal end.
  virtual void run_ended(const Run& run, RunEnd end, const Fault* fault) = 0;
};

}  // namespace vek
#endif  // VEK_RUN_RUN_OBSERVER_H_
