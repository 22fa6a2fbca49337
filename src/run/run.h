// One run of a command file: everything a command can read or change.
#ifndef VEK_RUN_RUN_H_
#define VEK_RUN_RUN_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "host/channels.h"
#include "host/console.h"
#include "common/line_writer.h"
#include "run/command_file.h"
#include "run/hints.h"
#include "run/run_observer.h"
#include "run/settings.h"
#include "scenery/element_store.h"

namespace vek {

struct Command;

// The item of the settings command that last ran, by its word.
class SettingsItems {
 public:
  void note(const Command& command, long item);
  // 0 when no command of `word` ran.
  long find(std::string_view word) const;

 private:
  std::vector<long> items_;  // by the command's place in the table
};

struct Run {
  Run(HostFiles& host, Console& console_device);

  // The console and the report, for an operation that writes to both.
  LineWriters lines() { return {console, channels.report()}; }

  Console& console_device;
  LineWriter console;  // console lines, 80 columns
  Channels channels;
  std::string base_name;
  std::string command_file_name;
  CommandItems commands;
  Settings settings;
  ElementStore store;
  bool report_on = false;
  bool unrecognised = false;
  // The item being executed, without the blanks at its ends: a view of
  // the command file, or of `current_copy` when bytes of it are dropped.
  ByteView current_line;
  Bytes current_copy;
  long command_item = 0;    // the item of the command being executed
  std::string source_name;  // the source as "report" named it
  std::string patch_name;
  Removal output_at_report = Removal::kNothing;  // what "report" found at the output's name
  std::string output_found;  // what it found when that is no file: "a folder", "a FIFO" ...
  RunObserver* observer = nullptr;  // none in a plain run
  // The item being executed and its arguments, for the watcher; kept only
  // when there is one.
  ItemStart watched;
  // The run's hints (see hints.h), whole lines; none when empty.
  std::function<void(std::string_view)> hints;
  SettingsItems settings_items;
  // The files the run named, by name.
  std::map<std::string, NamedFile> named_files;
  // The output that "report" removed and no "save" has written again
  // since, and the item of that "report"; empty when there is none.
  std::string removed_output;
  long removed_at = 0;
  // The line the run writes when it saves an output whose "outdir" lacks
  // its final separator (see folder_join.h); empty when none.
  struct OutputJoin {
    std::string output;
    std::string hint;
  } output_join;
};

// The banner line: first on the console, last at the end of the run, and
// the first line of the report file.
inline constexpr const char* kBannerLine = " VEK version 01 - batch editor for scenery files";

}  // namespace vek
#endif  // VEK_RUN_RUN_H_
