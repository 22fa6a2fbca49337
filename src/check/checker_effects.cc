// The findings of what the commands did: settings no command reads or that
// a reset undoes, edits that change nothing and why, and where a fault has
// its cause.
#include <algorithm>

#include "check/checker.h"
#include "check/finding_text.h"
#include "check/line_ends.h"
#include "common/fault.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "run/command_table.h"
#include "run/folder_join.h"

namespace vek {
namespace {

int rounded(ByteView text) { return nearest16(read_number(text)); }

// Compares setting names with the command table's own list, so the answer is about what a command
// can read, not what it read in this run.
bool reads(const Command& command, std::string_view setting) {
  return std::find(command.reads.begin(), command.reads.end(), setting) != command.reads.end();
}

// The commands that read `setting`.
std::vector<const Command*> readers(std::string_view setting) {
  std::vector<const Command*> found;
  for (const Command& c : commands()) {
    if (reads(c, setting)) found.push_back(&c);
  }
  return found;
}

// Why an edit that changed nothing found nothing to change, by how it
// chose its elements.
std::string why_nothing_selected(const ItemEvent& event) {
  // The reason is worded from the way of choosing that the command recorded. A command that
  // recorded none leaves the switch and gets the general wording at the end.
  const ElementOutcome& e = event.outcome.elements;
  const std::string kind = trim_blanks(event.class_name);
  const std::string value = std::to_string(e.selection.value);
  switch (e.selection.kind) {
    case Selection::kNumber:
      return "element " + value + " lies outside 1 to " + std::to_string(event.type_count) +
             ", the " + kind + " elements";
    case Selection::kRangeAbove:
      return "no " + kind + " element has a range above " + value;
    case Selection::kColour:
      return "no " + kind + " element has the colour " + value;
    case Selection::kFrequency:
      return "no ILS of the frequency " + quoted(e.selection.text) + " is among the " + kind +
             " elements";
    case Selection::kNone:
      break;
  }
  return "it stores no element";
}

bool has_separator(ByteView name) { return name.find_first_of("\\/") != ByteView::npos; }

}  // namespace

void Checker::command_findings(const ItemEvent& event) {
  const Command& command = *event.command;
  const CommandOutcome& outcome = event.outcome;
  const long line = event.start.line;
  const std::string word = quoted(command.word);
  const size_t taken = arguments_.size();
  // The command took fewer arguments than the table lists, and the next one depends on the value
  // before it. If that argument needs 1 to 5 and the value before it is 7, it is not taken, and
  // its item runs as a command. The test for `taken` above 0 is what allows the look back at the
  // previous argument.
  if (taken > 0 && taken < command.arguments.size() && command.arguments[taken].conditional()) {
    const Argument& skipped = command.arguments[taken];
    warn(line, word + " " + std::string(command.arguments[taken - 1].name) + " " +
                   std::to_string(rounded(arguments_[taken - 1])) + " lies outside " +
                   std::to_string(skipped.low) + " to " + std::to_string(skipped.high) +
                   ": it takes no value, and the next item runs as a command");
    // Marks the next item, so that a number left over there is not reported a second time.
    shifted_ = true;
  }
  if (command.kind() == CommandKind::kSettings) unused_setting_findings(event);
  if (&command == loader_ && event.output_at_report == Removal::kNotAFile) {
    const std::string& other = event.output_found;
    warn(line, "the output " + quoted(event.output) + " names " +
                   (other.empty() ? "a folder" : other) + ", not a file: " +
                   word + " leaves it as it is, and \"save\" cannot write there");
  }
  if (!outcome.written.empty()) {
    // A later save overwrites the name, so the summary shows the last output written.
    saved_ = true;
    output_name_ = outcome.written;
  }
  if (outcome.elements.type != 0) effect_findings(event);
}

void Checker::join_findings(const FolderJoin& join, long item_line) {
  // With an empty name nothing is joined to the folder, so a missing separator does no harm yet.
  if (!lacks_final_separator(join.folder) || join.name.empty()) return;
  const auto given = given_.find(join.setting);
  // The warning belongs where the folder was typed. A setting that was not given, or whose value a
  // reset has dropped from given_, falls back to the line of the item that made the join.
  const long line = given != given_.end() ? given->second.value_line : item_line;
  // Once for each value given: a "libdir" serves every object after it.
  if (!joins_warned_.insert({join.setting, line}).second) return;
  warn(line, quoted(join.setting) + " " + quoted(join.folder) + " has no final separator: with " +
                 quoted(join.name) + " it gives " + quoted(join.joined) +
                 on_disk(join.joined, join.host_path) + "; did you mean " +
                 quoted(with_final_separator(join.folder)) + "?");
}

void Checker::unused_setting_findings(const ItemEvent& event) {
  const Command& command = *event.command;
  const long line = event.start.line;
  const std::string word = quoted(command.word);
  // What the settings it sets are read by, of all the commands.
  const std::vector<std::string_view> sets = command.settings_set();
  // only_by_loader starts false until a scenery is loaded, since before that the loading command
  // is still to come and will read the setting. Afterwards a single other reader of any of the
  // settings is enough to clear it.
  bool read = false, only_by_loader = loader_ != nullptr;
  for (std::string_view setting : sets) {
    for (const Command* reader : readers(setting)) {
      read = true;
      if (reader != loader_) only_by_loader = false;
    }
  }
  // Has to be tested first: with no reader at all, only_by_loader may still be true from its start
  // value.
  if (!read) {
    const std::string what =
        sets.size() == 1 && sets[0] != command.word ? "the " + std::string(sets[0]) : "it";
    warn(line, word + " has no effect: no operation reads " + what);
  } else if (only_by_loader) {
    const std::string loader = quoted(loader_->word);
    warn(line, word + " after " + loader + " has no effect: only " + loader + " reads it");
  }
}

void Checker::reset_findings(const ItemEvent& event) {
  const Command& command = *event.command;
  const CommandOutcome& outcome = event.outcome;
  // Marked as read before the resets are looked at, so a setting that this command both reads and
  // resets is not reported as lost.
  for (std::string_view setting : command.reads) {
    if (const auto it = given_.find(setting); it != given_.end()) it->second.read = true;
  }
  for (std::string_view setting : outcome.reset) {
    const auto it = given_.find(setting);
    if (it == given_.end()) continue;
    // The settings given for the objects after the scenery loads: those
    // given before it are lost.
    if (!it->second.read && &command == loader_) {
      warn(it->second.command_line, quoted(it->second.shown) + " is put back to its default by " +
                                        quoted(event.start.shown) + " on line " +
                                        std::to_string(event.start.line) +
                                        " before any command reads it");
    }
    // Dropped so that a later join or fault is not traced to a value that no longer holds.
    given_.erase(it);
  }
}

void Checker::effect_findings(const ItemEvent& event) {
  const ElementOutcome& e = event.outcome.elements;
  const long line = event.start.line;
  const std::string command = quoted(event.start.shown);
  const std::string byte_range = "0 to " + std::to_string(kByteMax);
  // Two separate cases: some elements changed, and the finding counts those left out, or none
  // changed, and one reason is picked. If 5 are selected, 3 change and 2 were altered before, the
  // text ends in "2 already altered".
  if (!e.changed.empty()) {
    // Some of the chosen elements changed: say which stayed as they were.
    std::vector<std::string> left;
    if (!e.bad_values.empty()) {
      left.push_back(std::to_string(e.bad_values.size()) + " with a value outside " + byte_range);
    }
    if (!e.altered.empty()) left.push_back(std::to_string(e.altered.size()) + " already altered");
    if (!e.too_short.empty()) {
      left.push_back(std::to_string(e.too_short.size()) + " too short for the change");
    }
    // Nothing was left out, so the edit did all it was asked to and there is no finding.
    if (left.empty()) return;
    std::string text =
        command + " changes only some of the elements it selects; left as they are: ";
    for (size_t i = 0; i < left.size(); ++i) text += (i > 0 ? ", " : "") + left[i];
    warn(line, text);
    return;
  }
  std::string reason;
  // The reasons are tried in a fixed order and the first that applies is the only one given, so a
  // bad value hides elements that are also altered or too short.
  if (!e.bad_values.empty()) {
    const BadValue& bad = e.bad_values.front();
    reason = "the value " + std::to_string(bad.value) + " lies outside " + byte_range;
    // At the item that gave the value, when it is still the value given.
    const auto given = given_.find(bad.setting);
    if (given != given_.end() && given->second.value_line != line &&
        rounded(given->second.value) == bad.value) {
      warn(given->second.value_line,
           reason + ": " + command + " on line " + std::to_string(line) + " changes nothing");
      return;
    }
  } else if (!e.altered.empty()) {
    reason = e.altered.size() == 1 ? "the element it selects is already altered"
                                   : "the " + std::to_string(e.altered.size()) +
                                         " elements it selects are already altered";
  } else if (!e.too_short.empty()) {
    reason = "the elements it selects are too short for the change";
  } else if (!event.scenery_loaded) {
    // Comes before the look at the selection, because without a scenery a text such as "no element
    // has the colour" would hide the real cause.
    reason = "no scenery is loaded yet (\"report\" has not run)";
  } else {
    reason = why_nothing_selected(event);
  }
  warn(line, command + " changes nothing: " + reason);
}

// Matches the failed file's name against the values in given_, which are searched in the order of
// their setting names; the first match wins. The result points into given_, so it holds only until
// that entry is erased.
const Checker::Given* Checker::cause_of(const RunEnded& event, std::string& what) const {
  const Fault& fault = *event.fault;
  const std::string& file = fault.file;
  if (file.empty()) return nullptr;
  const HostPlace& place = event.fault_place;
  if (fault.error == HostError::kPathNotFound) {
    for (const auto& [name, g] : given_) {
      // An empty value has to be skipped, since every name starts with it.
      if (g.use != ArgumentUse::kFolder || g.value.empty() || !file.starts_with(g.value)) continue;
      // What follows the folder must be a bare file name. For the folder "FS\", the file
      // "FS\NEW.BGL" matches, but "FS\SUB\NEW.BGL" does not, as the folder missing there may be
      // "SUB".
      if (has_separator(ByteView(file).substr(g.value.size()))) continue;
      what = "the folder " + quoted(g.value) + on_disk(g.value, place.missing_folder) +
             ", which does not exist";
      return &g;
    }
    for (const auto& [name, g] : given_) {
      // A file argument can be the cause of a missing folder only if it names a folder itself. The
      // end of the name is compared, because a folder setting may have been put in front of it.
      if (g.use != ArgumentUse::kFile || !has_separator(g.value) || !file.ends_with(g.value)) {
        continue;
      }
      what = quoted(g.value) + ", whose folder" + on_disk("", place.missing_folder) +
             " does not exist";
      return &g;
    }
  } else if (fault.error == HostError::kNotFound) {
    for (const auto& [name, g] : given_) {
      if (g.use != ArgumentUse::kFile || g.value.empty() || !file.ends_with(g.value)) continue;
      what = "the file " + quoted(g.value) + on_disk(g.value, place.path) +
             ", which does not exist";
      return &g;
    }
  }
  return nullptr;
}

void Checker::fault_findings(const RunEnded& event) {
  const CommandItems& c = *event.items;
  const Fault& fault = *event.fault;
  const RunEnd end = event.end;
  // A fault of the kind kStop carries its wording in `message`; the other kinds use `text`.
  std::string text = fault.kind == FaultKind::kStop ? fault.message : fault.text;
  long line = 0;
  switch (end) {
    case RunEnd::kCommand:
      line = event.item.line;
      break;
    case RunEnd::kClosing:
      // One past the last counted item is the END item, which is where the closing work is placed.
      line = c.line(c.count + 1);
      break;
    case RunEnd::kCommandFile:
    case RunEnd::kNormal:
      // Where the reading ended: the last line of the last item read.
      line = last_line_of(c, c.size());
      break;
  }
  if (fault.text == kBadFileNameOrNumber && !event.report_on) {
    text += " (\"report\" has not run: there is no report file to write to)";
  }
  std::string what;
  // Only a fault inside a command is traced to an argument; in the other stages `what` stays
  // empty.
  const Given* cause = end == RunEnd::kCommand ? cause_of(event, what) : nullptr;
  if (end == RunEnd::kCommandFile && fault.text != kInputPastEnd) {
    std::string hint = event.command_file_hint;
    // The hint is joined into a longer sentence here, so its five-character program prefix is
    // taken off.
    if (hint.starts_with("vek: ")) hint.erase(0, 5);
    findings_.push_back({0, true, false,
                         "the command file cannot be read: " + text +
                             (hint.empty() ? "" : "; " + hint)});
  } else if (cause != nullptr && cause->command_line != line) {
    findings_.push_back({cause->command_line, true, false,
                         quoted(cause->shown) + " names " + what + ": the run stops at line " +
                             std::to_string(line) + ": " + text});
  } else {
    // For the command file stage, only the fault of reading past the end comes this far, as the
    // first branch took the others.
    if (end == RunEnd::kCommandFile) text += " (the command file has no \"END\" item)";
    findings_.push_back({line, true, false, "the run stops here: " + text});
  }
  stopped_ = true;
  // This is the line of the stop, even when the finding was placed at the line of its cause.
  stop_line_ = line;
}

}  // namespace vek
