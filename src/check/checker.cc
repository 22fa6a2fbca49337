#include "check/checker.h"

#include <algorithm>

#include "check/word_match.h"
#include "common/fault.h"
#include "common/letter_case.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "edits/checks.h"
#include "run/interpreter.h"
#include "run/run.h"
#include "scenery/scenery_format.h"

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

// The lines of `text` from `from` on that begin with `prefix`: how many,
// and the rest of the first of them.
struct LinesFound {
  int count = 0;
  std::string first_rest;
};

LinesFound lines_beginning(std::string_view text, size_t from, std::string_view prefix) {
  LinesFound found;
  for (size_t pos = std::min(from, text.size()); pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, prefix.size()) == prefix) {
      if (found.count++ == 0) found.first_rest = std::string(line.substr(prefix.size()));
    }
    pos = end + 1;
  }
  return found;
}

int rounded(ByteView text) { return nearest16(read_number(text)); }

std::string class_of(const Run& run, int type) { return trim_blanks(run.store.class_name(type)); }

// The element type that a find-criterion edit works on; 0 for others.
int find_type(const std::string& word) {
  if (word == "line" || word == "taxi") return kLine;
  if (word == "river") return kRiver;
  if (word == "poly") return kPolygon;
  return 0;
}

// Why an edit that stored nothing found nothing to change, by what it read.
std::string why_nothing_selected(const Run& run, const std::string& word,
                                 const std::vector<Bytes>& arguments) {
  auto outside = [&](int number, int type) {
    return "element " + std::to_string(number) + " lies outside 1 to " +
           std::to_string(run.store.count(type)) + ", the " + class_of(run, type) + " elements";
  };
  if (const int type = find_type(word)) {
    const EditSettings& edit = run.settings.edit;
    const std::string value = std::to_string(edit.find_value);
    if (edit.find_option == "number") return outside(edit.find_value, type);
    if (edit.find_option == "range") {
      return "no " + class_of(run, type) + " element has a range above " + value;
    }
    return "no " + class_of(run, type) + " element has the colour " + value;
  }
  if (word == "patch" && !arguments.empty()) {
    return "no polygon element has the colour " + std::to_string(rounded(arguments[0]));
  }
  if (word == "setrange" && arguments.size() >= 2) {
    return outside(rounded(arguments[1]), rounded(arguments[0]));
  }
  if ((word == "guils" || word == "point") && !arguments.empty()) {
    return "no ILS of the frequency " + quoted(arguments[0]) + " is among the navaid elements";
  }
  return "it stores no element";
}

}  // namespace

Checker::Checker(const KeptConsole& console) : console_(console), words_(command_words()) {}

int Checker::warnings() const {
  return static_cast<int>(
      std::count_if(findings_.begin(), findings_.end(), [](const Finding& f) { return !f.error; }));
}

int Checker::errors() const { return static_cast<int>(findings_.size()) - warnings(); }

void Checker::warn(long line, std::string text) {
  findings_.push_back({line, false, std::move(text)});
}

long Checker::line_of(const Run& run, long item) const {
  return run.commands.line(item);  // past the END item: the END item's line
}

void Checker::argument_taken(const Run& run, ByteView text, ArgumentUse use) {
  arguments_.emplace_back(text);
  if (end_reached_) return;
  const CommandItems& c = run.commands;
  const std::string command = quoted(run.current_line);
  const long line = line_of(run, c.cursor);
  if (c.cursor > c.count) {
    end_reached_ = true;
    if (c.cursor <= c.size()) {
      warn(line, command + " takes the END item " + quoted(text) +
                     " as its argument: an argument item is missing");
    } else {
      warn(line, command + " takes an argument past the END item: an argument item is missing");
    }
    return;
  }
  const std::string word = lower_case(trim_blanks(text));
  const bool option_word = word == "number" || word == "range" || word == "color";
  if (std::find(words_.begin(), words_.end(), word) != words_.end() &&
      !(use == ArgumentUse::kOption && option_word)) {
    warn(line, quoted(text) + " is a command word, taken here as an argument of " + command +
                   ": an argument item is missing before it");
    shifted_ = true;
    return;
  }
  if (use == ArgumentUse::kNumber && !begins_with_number(text)) {
    warn(line, quoted(text) + " does not begin with a number: " + command + " reads it as 0");
  }
}

void Checker::command_finished(const Run& run, CommandKind kind, long stores_before) {
  const std::string word = lower_case(run.current_line);
  if (kind == CommandKind::kComment) {
    comment_findings(run);
  } else {
    command_findings(run, word, kind, stores_before);
  }
  done_.push_back(
      {run.command_item, kind, word, run.current_line, run.store.stores_made() > stores_before});
  if (shifted_) shift_seen_at_ = run.commands.cursor + 1;
  shifted_ = false;
  arguments_.clear();
  end_reached_ = false;
  console_seen_ = console_.text().size();
  report_seen_ = run.channels.report_size();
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

void Checker::command_findings(const Run& run, const std::string& word, CommandKind kind,
                               long stores_before) {
  const long line = line_of(run, run.command_item);
  const long taken = run.commands.cursor - run.command_item;
  if (word == "custom" && taken == 1 && !arguments_.empty()) {
    warn(line, "\"custom\" index " + std::to_string(rounded(arguments_[0])) +
                   " lies outside 1 to 10: it takes no value, and the next item runs as a command");
    shifted_ = true;
  } else if (word == "alt") {
    warn(line, "\"alt\" has no effect: no operation reads the altitude");
  } else if (word == "ground") {
    warn(line, "\"ground\" has no effect: no operation reads it");
  } else if (word == "diagnose" && run.report_on) {
    warn(line, "\"diagnose\" after \"report\" has no effect: only \"report\" reads it");
  } else if (word == "report" && run.output_at_report == Removal::kNotAFile) {
    warn(line, "the output " + quoted(run.settings.output) +
                   " names a folder, not a file: \"report\" leaves it as it is, and \"save\" "
                   "cannot write there");
  } else if (word == "save") {
    saved_ = true;
    output_name_ = run.settings.output;
  }
  if (kind == CommandKind::kAction && word != "report" && word != "save") {
    effect_findings(run, word, run.store.stores_made() - stores_before);
  }
}

void Checker::effect_findings(const Run& run, const std::string& word, long stored) {
  const long line = line_of(run, run.command_item);
  const std::string command = quoted(run.current_line);
  const LinesFound refused = lines_beginning(console_.text(), console_seen_, kAlteredRefusal);
  const std::string_view report = run.channels.report_since(report_seen_);
  const LinesFound bad_values = lines_beginning(report, 0, kByteValueError);
  const LinesFound skipped = lines_beginning(report, 0, kSkippedTooShort);

  if (stored > 0) {
    // Some of the selected elements changed: say which stayed as they were.
    std::vector<std::string> left;
    if (bad_values.count > 0)
      left.push_back(std::to_string(bad_values.count) + " with a value outside 0 to 255");
    if (refused.count > 0) left.push_back(std::to_string(refused.count) + " already altered");
    if (skipped.count > 0)
      left.push_back(std::to_string(skipped.count) + " too short for the change");
    if (left.empty()) return;
    std::string text =
        command + " changes only some of the elements it selects; left as they are: ";
    for (size_t i = 0; i < left.size(); ++i) text += (i > 0 ? ", " : "") + left[i];
    warn(line, text);
    return;
  }
  std::string reason;
  if (bad_values.count > 0) {
    Bytes value = bad_values.first_rest;
    if (!value.empty() && value.back() == ']') value.pop_back();
    reason = "the value " + trim_blanks(value) + " lies outside 0 to 255";
  } else if (refused.count > 0) {
    reason = refused.count == 1 ? "the element it selects is already altered"
                                : "the " + std::to_string(refused.count) +
                                      " elements it selects are already altered";
  } else if (skipped.count > 0) {
    reason = "the elements it selects are too short for the change";
  } else if (!run.store.loaded()) {
    reason = "no scenery is loaded yet (\"report\" has not run)";
  } else {
    reason = why_nothing_selected(run, word, arguments_);
  }
  warn(line, command + " changes nothing: " + reason);
}

void Checker::after_the_last_save(const Run& run) {
  auto last_save =
      std::find_if(done_.rbegin(), done_.rend(), [](const Done& d) { return d.word == "save"; });
  if (last_save == done_.rend()) return;
  // Walked from the end, so that each setting knows whether an action
  // command follows it.
  std::vector<Finding> found;
  bool action_later = false;
  for (auto d = done_.rbegin(); d != last_save; ++d) {
    const long line = line_of(run, d->item);
    if (d->kind == CommandKind::kAction) {
      if (d->stored) {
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
        line = c.line(c.size());
        break;
    }
    if (fault->text == kBadFileNameOrNumber && !run.report_on) {
      text += " (\"report\" has not run: there is no report file to write to)";
    }
    if (end == RunEnd::kCommandFile) {
      if (fault->text == "Input past end of file") {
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
  if (!run.removed_output.empty()) {
    warn(line_of(run, run.removed_at),
         "\"report\" removes " + run.removed_output +
             ", which was there before this run, and no \"save\" writes it again");
  }
  if (end == RunEnd::kNormal && !saved_) {
    warn(line_of(run, c.count + 1), "the run has no \"save\": it writes no output scenery");
  }
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

}  // namespace vek
