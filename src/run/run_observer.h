// A watcher of a run: told what the interpreter did, item by item, and how
// the run ended, as values. A run without one does exactly what it does
// with one; the calls change nothing.
#ifndef VEK_RUN_RUN_OBSERVER_H_
#define VEK_RUN_RUN_OBSERVER_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/fault.h"
#include "host/channels.h"
#include "run/command_file.h"
#include "run/command_table.h"

namespace vek {

// How the run ended.
enum class RunEnd {
  kNormal,       // the items were used up and the files closed
  kCommandFile,  // a fault while the command file was read
  kCommand,      // a stop, fault or early end in the command of `RunEnded::item`
  kClosing,      // a fault while the files were closed at the end
};

// A folder setting that a command put before a file's name, as it is.
struct FolderJoin {
  std::string_view setting;  // "outdir", "indir", "libdir"
  Bytes folder;              // its value
  Bytes name;                // the name put after it
  Bytes joined;              // the two, one after the other
  std::string host_path;     // where `joined` leads on the host
};

// An argument item a command took.
struct TakenArgument {
  long item = 0;  // its item (past the END item when the file had no more)
  long line = 0;  // its line in the command file
  Bytes text;     // as taken
  const Argument* argument = nullptr;  // how the command took it
};

// The item at the cursor and its arguments, as far as the command got.
struct ItemStart {
  long item = 0;  // the command word's item
  long line = 0;  // its line in the command file
  Bytes shown;    // the item with the blanks at both ends removed
  std::vector<TakenArgument> arguments;
  long count = 0;  // the command file's items before its END item
  long size = 0;   // the items it holds, the END item included
  std::vector<FolderJoin> joins;  // the folders it put before names
};

// One item executed, before its log line.
struct ItemEvent {
  ItemStart start;
  const Command* command = nullptr;  // null for a comment
  long last_item = 0;                // the cursor after it: its last argument
  CommandOutcome outcome;            // what it did
  // The run's state after it, as far as a watcher needs it.
  bool scenery_loaded = false;
  bool report_on = false;
  Removal output_at_report = Removal::kNothing;  // what "report" found at the output
  std::string output_found;  // what it found there when no file: "a folder", "a FIFO" ...
  Bytes output;              // the output's name
  // The class name and the count of the outcome's element type.
  Bytes class_name;
  int type_count = 0;
};

// The end of the run.
struct RunEnded {
  RunEnd end = RunEnd::kNormal;
  const Fault* fault = nullptr;  // what ended it; null at the normal end
  // The item whose command faulted (kCommand), as far as it got.
  ItemStart item;
  bool report_on = false;
  std::string command_file_name;
  const CommandItems* items = nullptr;  // the command file as read
  // The output that "report" removed and no "save" wrote again, and the
  // item of that "report"; empty when there is none.
  std::string removed_output;
  long removed_at = 0;
  // Where the name of `fault` leads on the host, and for a command file
  // that is not there the hint of the run (hints.h), to run it with
  // "vek --check"; empty otherwise.
  HostPlace fault_place;
  std::string command_file_hint;
};

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void item_done(const ItemEvent& event) = 0;
  virtual void run_ended(const RunEnded& event) = 0;
};

}  // namespace vek
#endif  // VEK_RUN_RUN_OBSERVER_H_
