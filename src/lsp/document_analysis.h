// A command file as the editor holds it, judged by its check: the run of
// the buffer's text over the disk (changing nothing there), its findings
// placed on the items they speak of, and what each item is to the run.
#ifndef VEK_LSP_DOCUMENT_ANALYSIS_H_
#define VEK_LSP_DOCUMENT_ANALYSIS_H_

#include <string>
#include <vector>

#include "host/host_files.h"
#include "run/command_file.h"
#include "run/command_table.h"

namespace vek {

// What an item of the command file is to the run.
struct ItemRole {
  enum Kind {
    kUnrun,     // the run never came to it (it stopped before, or past the END item)
    kCommand,   // a command word
    kComment,   // logged as a comment
    kArgument,  // an argument item of the command at `command_item`
  };
  Kind kind = kUnrun;
  const Command* command = nullptr;    // the command, or the command it is an argument of
  const Argument* argument = nullptr;  // for an argument
  long command_item = 0;
  long command_line = 0;
  // For a file argument: the folder setting it is put after, and its value
  // at that point of the run (empty when none was given).
  std::string folder_setting;
  Bytes folder;
};

// A setting as a command found it: its value item and where it was given.
struct GivenSetting {
  std::string_view name;
  Bytes value;
  long line = 0;  // the line of the command that gave it
};

// A finding of the check, placed.
struct PlacedFinding {
  long line = 0;  // 1-based; 0 for the file as a whole
  long item = 0;  // the item it speaks of; 0 when none
  bool error = false;
  std::string text;
  // The replacements of the item that mend it, closest first.
  std::vector<std::string> fixes;
};

struct Analysis {
  std::string text;  // the text judged
  CommandItems items;
  std::vector<long> item_lines;  // by item, 1-based as the findings count lines; [0] unused
  std::vector<ItemRole> roles;   // by item; [0] unused
  // By item: for an action command, the settings it reads as the run had
  // them there.
  std::vector<std::vector<GivenSetting>> reads;
  std::vector<PlacedFinding> findings;
  bool command_file_read = false;  // false when the items could not be read at all
};

// The base name that a run of the command file `leaf` (a file name
// without folders) is started with: `leaf` without ".DAT" in any case.
std::string base_name_of(const std::string& leaf);

// Runs the command file `leaf`, whose text is `text`, over `disk` (which
// resolves names as a run in the command file's folder would), keeping
// every change in memory.
Analysis analyse_document(std::string text, const std::string& leaf, HostFiles& disk);

// The item whose bytes (quotes included) hold `offset` or end at it; 0
// when none does.
long item_at(const Analysis& analysis, size_t offset);

}  // namespace vek
#endif  // VEK_LSP_DOCUMENT_ANALYSIS_H_
