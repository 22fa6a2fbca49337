#include "check/checker.h"

#include <algorithm>

#include "check/word_match.h"
#include "common/fault.h"
#include "common/letter_case.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "run/command_table.h"
#include "run/run.h"

namespace vek {
namespace {

// `text` in double quotes, as typed (the lines of the findings write its
// control bytes as escapes).
std::string quoted(ByteView text) {
  std::string out(1, '"');
  out.append(text);
  out += '"';
  return out;
}

// "a", "a" or "b", "a", "b" or "c".
std::string alternatives(const std::vector<std::string_view>& words) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += i + 1 == words.size() ? " or " : ", ";
    out += quoted(words[i]);
  }
  return out;
}

// A whole item that is a decimal number and nothing else: a sign, digits
// with at most one point, an exponent.
bool is_plain_number(ByteView text) {
  const Bytes t = trim_blanks(text);
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > from;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool any = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    any = digits() || any;
  }
  if (!any) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == t.size();
}

int rounded(ByteView text) { return nearest16(read_number(text)); }

std::string class_of(const Run& run, int type) { return trim_blanks(run.store.class_name(type)); }

// Why an edit that changed nothing found nothing to change, by how it
// chose its elements.
std::string why_nothing_selected(const Run& run, const ElementOutcome& e) {
  const std::string kind = class_of(run, e.type);
  const std::string value = std::to_string(e.selection.value);
  switch (e.selection.kind) {
    case Selection::kNumber:
      return "element " + value + " lies outside 1 to " + std::to_string(run.store.count(e.type)) +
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

// The commands that read `setting`.
std::vector<const Command*> readers(std::string_view setting) {
  std::vector<const Command*> found;
  for (const Command& c : commands()) {
    if (std::find(c.reads.begin(), c.reads.end(), setting) != c.reads.end()) found.push_back(&c);
  }
  return found;
}

}  // namespace

Checker::Checker() {
  for (const Command& c : commands()) words_.push_back(c.word);
}

int Checker::warnings() const {
  return static_cast<int>(
      std::count_if(findings_.begin(), findings_.end(), [](const Finding& f) { return !f.error; }));
}

int Checker::errors() const { return static_cast<int>(findings_.size()) - warnings(); }

void Checker::warn(long line, std::string text) {
  findings_.push_back({line, false, std::move(text)});
}

long Checker::line_of(const Run& run, long item) const {
  const std::vector<long>& lines = run.commands.lines;
  if (item >= 1 && item < static_cast<long>(lines.size())) return lines[static_cast<size_t>(item)];
  return lines.back();  // past the END item: the END item's line
}

void Checker::argument_taken(const Run& run, ByteView text, const Argument& argument) {
  arguments_.emplace_back(text);
  if (end_reached_) return;
  const CommandItems& c = run.commands;
  const std::string command = quoted(run.current_line);
  const long line = line_of(run, c.cursor);
  if (c.cursor > c.count) {
    end_reached_ = true;
    if (c.cursor < static_cast<long>(c.items.size())) {
      warn(line, command + " takes the END item " + quoted(text) +
                     " as its argument: an argument item is missing");
    } else {
      warn(line, command + " takes an argument past the END item: an argument item is missing");
    }
    return;
  }
  const std::string word = lower_case(trim_blanks(text));
  if (std::find(words_.begin(), words_.end(), word) != words_.end() &&
      !(argument.use == ArgumentUse::kOption && is_find_option(word))) {
    warn(line, quoted(text) + " is a command word, taken here as an argument of " + command +
                   ": an argument item is missing before it");
    shifted_ = true;
    return;
  }
  if (argument.use == ArgumentUse::kNumber && !begins_with_number(text)) {
    warn(line, quoted(text) + " does not begin with a number: " + command + " reads it as 0");
  }
}

void Checker::command_finished(const Run& run, const Command* command,
                               const CommandOutcome& outcome) {
  if (loader_ == nullptr && run.store.loaded()) loader_ = command;
  if (command == nullptr) {
    comment_findings(run);
  } else {
    command_findings(run, *command, outcome);
  }
  done_.push_back({run.command_item, command ? command->kind() : CommandKind::kComment,
                   run.current_line, !outcome.elements.changed.empty(), !outcome.written.empty()});
  if (shifted_) shift_seen_at_ = run.commands.cursor + 1;
  shifted_ = false;
  arguments_.clear();
  end_reached_ = false;
}

void Checker::comment_findings(const Run& run) {
  const long line = line_of(run, run.command_item);
  const Bytes& item = run.current_line;
  if (same_letters(item, "end")) {
    warn(line,
         quoted(item) + " is logged as a comment: only \"END\" or \"end\" ends the command file");
    return;
  }
  const MeantWord meant = meant_command_word(item, words_);
  switch (meant.kind) {
    case MeantWord::kBlanks:
      shifted_ = true;
      warn(
          line,
          quoted(item) +
              " is logged as a comment: the blanks inside it keep it from being the command word " +
              quoted(meant.words.front()));
      return;
    case MeantWord::kTab:
      shifted_ = true;
      warn(line,
           quoted(item) +
               " is logged as a comment: the tab in it keeps it from being the command word " +
               quoted(meant.words.front()));
      return;
    case MeantWord::kSpelling:
      shifted_ = true;
      warn(line, quoted(item) + " is not a command word and is logged as a comment; did you mean " +
                     alternatives(meant.words) + "?");
      return;
    case MeantWord::kNone:
      break;
  }
  if (is_plain_number(item)) {
    // One finding for a run of numbers: the first, or the finding that
    // shifted the items, explains the rest.
    if (run.command_item != shift_seen_at_) {
      warn(
          line,
          quoted(item) +
              " is a number logged as a comment: the command before it takes fewer argument items");
    }
    shifted_ = true;
  }
}

void Checker::command_findings(const Run& run, const Command& command,
                               const CommandOutcome& outcome) {
  const long line = line_of(run, run.command_item);
  const std::string word = quoted(command.word);
  const size_t taken = arguments_.size();
  if (taken > 0 && taken < command.arguments.size() && command.arguments[taken].conditional()) {
    const Argument& skipped = command.arguments[taken];
    warn(line, word + " " + std::string(command.arguments[taken - 1].name) + " " +
                   std::to_string(rounded(arguments_[taken - 1])) + " lies outside " +
                   std::to_string(skipped.low) + " to " + std::to_string(skipped.high) +
                   ": it takes no value, and the next item runs as a command");
    shifted_ = true;
  }
  if (command.kind() == CommandKind::kSettings) {
    // What the settings it sets are read by, of all the commands.
    const std::vector<std::string_view> sets = command.settings_set();
    bool read = false, only_by_loader = loader_ != nullptr;
    for (std::string_view setting : sets) {
      for (const Command* reader : readers(setting)) {
        read = true;
        if (reader != loader_) only_by_loader = false;
      }
    }
    if (!read) {
      const std::string what =
          sets.size() == 1 && sets[0] != command.word ? "the " + std::string(sets[0]) : "it";
      warn(line, word + " has no effect: no operation reads " + what);
    } else if (only_by_loader) {
      const std::string loader = quoted(loader_->word);
      warn(line, word + " after " + loader + " has no effect: only " + loader + " reads it");
    }
  }
  if (&command == loader_ && run.output_at_report == Removal::kNotAFile) {
    warn(line, "the output " + quoted(run.settings.output) + " names a folder, not a file: " +
                   word + " leaves it as it is, and \"save\" cannot write there");
  }
  if (!outcome.written.empty()) {
    saved_ = true;
    output_name_ = outcome.written;
  }
  if (outcome.elements.type != 0) effect_findings(run, outcome.elements);
}

void Checker::effect_findings(const Run& run, const ElementOutcome& e) {
  const long line = line_of(run, run.command_item);
  const std::string command = quoted(run.current_line);
  if (!e.changed.empty()) {
    // Some of the chosen elements changed: say which stayed as they were.
    std::vector<std::string> left;
    if (!e.bad_values.empty()) {
      left.push_back(std::to_string(e.bad_values.size()) + " with a value outside 0 to " +
                     std::to_string(kByteMax));
    }
    if (!e.altered.empty()) left.push_back(std::to_string(e.altered.size()) + " already altered");
    if (!e.too_short.empty()) {
      left.push_back(std::to_string(e.too_short.size()) + " too short for the change");
    }
    if (left.empty()) return;
    std::string text =
        command + " changes only some of the elements it selects; left as they are: ";
    for (size_t i = 0; i < left.size(); ++i) text += (i > 0 ? ", " : "") + left[i];
    warn(line, text);
    return;
  }
  std::string reason;
  if (!e.bad_values.empty()) {
    reason = "the value " + std::to_string(e.bad_values.front().value) + " lies outside 0 to " +
             std::to_string(kByteMax);
  } else if (!e.altered.empty()) {
    reason = e.altered.size() == 1 ? "the element it selects is already altered"
                                   : "the " + std::to_string(e.altered.size()) +
                                         " elements it selects are already altered";
  } else if (!e.too_short.empty()) {
    reason = "the elements it selects are too short for the change";
  } else if (!run.store.loaded()) {
    reason = "no scenery is loaded yet (\"report\" has not run)";
  } else {
    reason = why_nothing_selected(run, e);
  }
  warn(line, command + " changes nothing: " + reason);
}

void Checker::after_the_last_save(const Run& run) {
  auto last_save =
      std::find_if(done_.rbegin(), done_.rend(), [](const Done& d) { return d.wrote; });
  if (last_save == done_.rend()) return;
  // Walked from the end, so that each setting knows whether an action
  // command follows it.
  std::vector<Finding> found;
  bool action_later = false;
  for (auto d = done_.rbegin(); d != last_save; ++d) {
    const long line = line_of(run, d->item);
    if (d->kind == CommandKind::kAction) {
      if (d->changed) {
        found.push_back({line, false,
                         quoted(d->shown) +
                             " comes after the last \"save\": its changes never reach the output"});
      }
      action_later = true;
    } else if (d->kind == CommandKind::kSettings && !action_later) {
      found.push_back(
          {line, false,
           quoted(d->shown) + " comes after the last \"save\": no later command uses it"});
    }
  }
  findings_.insert(findings_.end(), found.rbegin(), found.rend());
}

void Checker::run_ended(const Run& run, RunEnd end, const Fault* fault) {
  const CommandItems& c = run.commands;
  file_name_ = run.command_file_name;
  if (fault != nullptr) {
    std::string text = fault->kind == FaultKind::kStop ? fault->message : fault->text;
    long line = 0;
    switch (end) {
      case RunEnd::kCommand:
        line = line_of(run, run.command_item);
        break;
      case RunEnd::kClosing:
        line = line_of(run, c.count + 1);
        break;
      case RunEnd::kCommandFile:
      case RunEnd::kNormal:
        line = c.lines.back();
        break;
    }
    if (fault->text == kBadFileNameOrNumber && !run.report_on) {
      text += " (\"report\" has not run: there is no report file to write to)";
    }
    if (end == RunEnd::kCommandFile) {
      if (fault->text == kInputPastEnd) {
        text += " (the command file has no \"END\" item)";
        findings_.push_back({line, true, "the run stops here: " + text});
      } else {
        findings_.push_back({0, true, "the command file cannot be read: " + text});
      }
    } else {
      findings_.push_back({line, true, "the run stops here: " + text});
    }
    stopped_ = true;
    stop_line_ = line;
  }
  after_the_last_save(run);
  if (end == RunEnd::kNormal && !saved_) {
    warn(line_of(run, c.count + 1), "the run has no \"save\": it writes no output scenery");
  }
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

}  // namespace vek
