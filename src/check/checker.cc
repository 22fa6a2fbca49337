/*
 * Turns the events of a run into findings. item_done looks at an item's arguments first, then at
 * what the command did or at how a comment reads, and adds the item to done_; run_ended adds what
 * only the whole run can tell and sorts the findings by line. given_ and done_ live across items,
 * while arguments_, end_reached_ and shifted_ serve one item and are cleared at the end of
 * item_done. shift_seen_at_ carries a shift on to the next item, so that its after-effects are not
 * reported again.
 */
#include "check/checker.h"

#include <algorithm>

#include "check/finding_text.h"
#include "check/line_ends.h"
#include "check/word_match.h"
#include "common/fault.h"
#include "common/letter_case.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "run/command_table.h"

namespace vek {

Checker::Checker() {
  for (const Command& c : commands()) words_.push_back(c.word);
}

int Checker::warnings() const {
  return static_cast<int>(
      std::count_if(findings_.begin(), findings_.end(),
                    [](const Finding& f) { return !f.error && !f.note; }));
}

int Checker::errors() const {
  return static_cast<int>(
      std::count_if(findings_.begin(), findings_.end(), [](const Finding& f) { return f.error; }));
}

void Checker::warn(long line, std::string text) {
  findings_.push_back({line, false, false, std::move(text)});
}

void Checker::note(long line, std::string text) {
  findings_.push_back({line, false, true, std::move(text)});
}

// The arguments go first, because join_findings looks in given_ for the line where the folder's
// value was given.
void Checker::argument_findings(const ItemStart& item) {
  for (const TakenArgument& taken : item.arguments) argument_taken(item, taken);
  for (const FolderJoin& join : item.joins) join_findings(join, item.line);
}

void Checker::argument_taken(const ItemStart& item, const TakenArgument& taken) {
  const ByteView text = taken.text;
  const Argument& argument = *taken.argument;
  arguments_.emplace_back(text);
  const long line = taken.line;
  // Recorded before the checks that may return early, so that later findings can point at this
  // value whatever is wrong with it. A new value replaces the older one of the same name and
  // starts as unread.
  given_[argument.name] = {item.line, line, item.shown, Bytes(text), argument.use, false};
  if (end_reached_) return;
  const std::string command = quoted(item.shown);
  // Items up to `count` come before the END item. With a count of 5 and a size of 6, taking item 6
  // gives the first warning and taking item 7 the second. end_reached_ then silences the checks
  // for the command's further arguments.
  if (taken.item > item.count) {
    end_reached_ = true;
    if (taken.item <= item.size) {
      warn(line, command + " takes the END item " + quoted(text) +
                     " as its argument: an argument item is missing");
    } else {
      warn(line, command + " takes an argument past the END item: an argument item is missing");
    }
    return;
  }
  const std::string word = lower_case(trim_blanks(text));
  // An option word that is also a command word is a proper argument where an option is expected,
  // so it does not count as a sign of a missing item.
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
  if (argument.use == ArgumentUse::kOption) option_findings(item, text, line);
}

void Checker::option_findings(const ItemStart& item, ByteView text, long line) {
  if (accepted_find_option(text)) return;
  std::vector<std::string_view> users;
  for (const Command& c : commands()) {
    if (c.find != nullptr) users.push_back(c.word);
  }
  const std::vector<std::string_view> options = find_options();
  // A word that was refused but matches an option apart from its letter case gets the extra hint
  // about lower case.
  const bool case_differs = std::any_of(options.begin(), options.end(), [&](std::string_view o) {
    return same_letters(trim_blanks(text), o);
  });
  warn(line, quoted(text) + " is no option word of " + quoted(item.shown) + ": " +
                 alternatives(users, "and") + " stop at it; the option words are " +
                 alternatives(options, "and") + (case_differs ? ", in lower case" : ""));
}

void Checker::item_done(const ItemEvent& event) {
  const Command* command = event.command;
  const CommandOutcome& outcome = event.outcome;
  argument_findings(event.start);
  // Set once, by the first item after which a scenery is loaded, and before reset_findings and
  // command_findings, which both compare the command with it.
  if (loader_ == nullptr && event.scenery_loaded) loader_ = command;
  if (command != nullptr) reset_findings(event);
  if (command == nullptr) {
    comment_findings(event.start);
  } else {
    command_findings(event);
  }
  done_.push_back({event.start.line, command ? command->kind() : CommandKind::kComment,
                   event.start.shown, !outcome.elements.changed.empty(),
                   !outcome.written.empty()});
  // If the shifting command ends at item 7, the mark is 8, and a number logged as a comment there
  // gets no warning of its own.
  if (shifted_) shift_seen_at_ = event.last_item + 1;
  shifted_ = false;
  arguments_.clear();
  end_reached_ = false;
}

void Checker::comment_findings(const ItemStart& start) {
  const long line = start.line;
  const Bytes& item = start.shown;
  // Only spellings such as "End" get here as comments. They are settled before the search for a
  // similar command word.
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
    if (start.item != shift_seen_at_) {
      warn(
          line,
          quoted(item) +
              " is a number logged as a comment: the command before it takes fewer argument items");
    }
    // Set even when the warning was held back, so that the mark moves on with each number and a
    // whole run of them gives one finding.
    shifted_ = true;
  }
}

void Checker::after_the_last_save() {
  auto last_save =
      std::find_if(done_.rbegin(), done_.rend(), [](const Done& d) { return d.wrote; });
  // Without a save there is no "after"; run_ended has its own warning for that case.
  if (last_save == done_.rend()) return;
  // Walked from the end, so that each setting knows whether an action
  // command follows it.
  std::vector<Finding> found;
  // For a setting, an action and another setting after the last save, the walk meets the last
  // setting first and reports it. The action then sets the flag, and the earlier setting is left
  // alone because the action may use it.
  bool action_later = false;
  for (auto d = done_.rbegin(); d != last_save; ++d) {
    const long line = d->line;
    if (d->kind == CommandKind::kAction) {
      if (d->changed) {
        found.push_back({line, false, false,
                         quoted(d->shown) +
                             " comes after the last \"save\": its changes never reach the output"});
      }
      action_later = true;
    } else if (d->kind == CommandKind::kSettings && !action_later) {
      found.push_back(
          {line, false, false,
           quoted(d->shown) + " comes after the last \"save\": no later command uses it"});
    }
  }
  // `found` was filled from the end, so it is added in reverse to bring it back to the order of
  // the run.
  findings_.insert(findings_.end(), found.rbegin(), found.rend());
}

void Checker::run_ended(const RunEnded& event) {
  const CommandItems& c = *event.items;
  file_name_ = event.command_file_name;
  if (c.byte_order_mark()) {
    note(1, "the command file begins with a UTF-8 byte-order mark, which the run skips");
  }
  // This also puts the arguments of the item in the event into given_, where fault_findings then
  // looks for the cause of the fault.
  argument_findings(event.item);
  for (const JoinedLines& joined : joined_lines(c)) warn(joined.line, joined.text);
  if (event.fault != nullptr) fault_findings(event);
  after_the_last_save();
  if (!event.removed_output.empty()) {
    warn(c.line(event.removed_at),
         "\"report\" removes " + event.removed_output +
             ", which was there before this run, and no \"save\" writes it again");
  }
  // A run that stopped already has a finding for the stop, so the missing save is reported only
  // after a normal end.
  if (event.end == RunEnd::kNormal && !saved_) {
    // Past the END item: the END item's line.
    warn(c.line(c.count + 1), "the run has no \"save\": it writes no output scenery");
  }
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

}  // namespace vek
