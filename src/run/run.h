// One run of a command file: everything a command can read or change.
#ifndef VEK_RUN_RUN_H_
#define VEK_RUN_RUN_H_

#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/channels.h"
#include "common/console.h"
#include "common/print_zones.h"
#include "run/settings.h"
#include "scenery/element_store.h"

namespace vek {

// The loaded command items and the one cursor through them.
struct CommandLines {
  std::vector<Bytes> lines{Bytes()};  // entry i is item i; entry 0 unused
  long line_count = 0;   // items before the END item
  long line_cursor = 0;  // the item being executed or the last argument taken
};

struct Run {
  Run(HostFiles& host, Console& console_device);

  Console& console_device;
  LineWriter console;  // console lines, 80 columns
  Channels channels;
  std::string base_name;
  std::string command_file_name;
  CommandLines commands;
  Settings settings;
  ElementStore store;
  bool report_on = false;
  bool unrecognised = false;
  Bytes current_line;
  long command_item = 0;  // the item of the command being executed
  std::string patch_name;
};

// The banner line: first on the console, last at the end of the run, and
// the first line of the report file.
inline constexpr const char* kBannerLine = " VEK version 01 - batch editor for scenery files";

}  // namespace vek
#endif  // VEK_RUN_RUN_H_
