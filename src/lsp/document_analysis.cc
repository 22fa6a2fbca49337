/*
 * Runs the editor's text through the interpreter with a checker attached, and turns what the run
 * reports into data by item number. analyse_document stacks the file layers and starts the run;
 * the Recorder stands between run and checker, noting roles and settings as items finish and
 * passing the events on. The item list is known only when the run has ended, so roles and reads
 * wait in maps until then. Findings are placed last, because finding their items and fixes needs
 * the filled arrays.
 */
#include "lsp/document_analysis.h"

#include <algorithm>
#include <map>

#include "check/checker.h"
#include "check/finding_text.h"
#include "check/kept_console.h"
#include "check/overlay_files.h"
#include "check/word_match.h"
#include "common/file_names.h"
#include "common/letter_case.h"
#include "common/setting_names.h"
#include "host/forwarding_files.h"
#include "run/folder_join.h"
#include "run/interpreter.h"
#include "run/run_observer.h"

namespace vek {
namespace {

// The disk, with the command file read from the editor's buffer.
class BufferFiles : public ForwardingFiles {
 public:
  // Keeps a reference to the text and not a copy, so the string must outlive this object and stay
  // unchanged during the run.
  BufferFiles(HostFiles& disk, std::string name, const std::string& text)
      : ForwardingFiles(disk), name_(std::move(name)), text_(text) {}
  HostError read_all(const std::string& name, Bytes& out) override {
    if (name != name_) return inner().read_all(name, out);
    out = text_;
    return HostError::kNone;
  }
  HostError read_up_to(const std::string& name, size_t limit, Bytes& out) override {
    if (name != name_) return inner().read_up_to(name, limit, out);
    // Gives up to limit + 1 bytes: for a limit of 10, a text of 50 bytes yields 11 and one of 10
    // yields 10, so a caller can tell the two apart.
    out = text_.substr(0, std::min(text_.size(), limit + 1));
    return HostError::kNone;
  }

 private:
  std::string name_;
  const std::string& text_;
};

// The folder setting whose value a file argument is put after.
std::string_view folder_of(std::string_view file_setting) {
  if (file_setting == kInputSetting) return kIndirSetting;
  if (file_setting == kLibrarySetting) return kLibdirSetting;
  if (file_setting == kOutputSetting) return kOutdirSetting;
  return {};
}

// Watches the run for the checker and notes what each item is.
class Recorder : public RunObserver {
 public:
  Recorder(Checker& checker, Analysis& analysis) : checker_(checker), analysis_(analysis) {}

  void item_done(const ItemEvent& event) override {
    note_item(event.start, event.command);
    checker_.item_done(event);
  }
  void run_ended(const RunEnded& event) override {
    // A run that ends at a command hands over that item here and not with a command pointer, so
    // note_item looks the word up from the shown text.
    if (event.end == RunEnd::kCommand) note_item(event.item, nullptr);
    // Without items the analysis keeps its empty list, and command_file_read stays false to tell
    // this from a file that was read.
    if (event.items != nullptr) {
      analysis_.items = *event.items;
      analysis_.command_file_read = true;
    }
    checker_.run_ended(event);
  }

  std::map<long, ItemRole> roles;
  std::map<long, std::vector<GivenSetting>> reads;

 private:
  void note_item(const ItemStart& start, const Command* command) {
    const Command* found = command;
    if (found == nullptr) found = find_command(lower_case(start.shown));
    ItemRole& role = roles[start.item];
    role.kind = found != nullptr ? ItemRole::kCommand : ItemRole::kComment;
    role.command = found;
    role.command_item = start.item;
    role.command_line = start.line;
    // Runs before the loop below stores this command's own arguments, so an action's reads show
    // what earlier commands gave. Settings that were never given are left out.
    if (found != nullptr && found->kind() == CommandKind::kAction) {
      std::vector<GivenSetting>& read = reads[start.item];
      for (std::string_view name : found->reads) {
        const auto it = given_.find(name);
        if (it != given_.end()) read.push_back(it->second);
      }
    }
    for (const TakenArgument& taken : start.arguments) {
      ItemRole& a = roles[taken.item];
      a = {ItemRole::kArgument, found, taken.argument, start.item, start.line, "", ""};
      // An argument item without a table entry still gets its role, but there is no setting to
      // store it under.
      if (taken.argument == nullptr) continue;
      const std::string_view folder = folder_of(taken.argument->name);
      if (taken.argument->use == ArgumentUse::kFile && !folder.empty()) {
        a.folder_setting = std::string(folder);
        // Takes the folder as it stands at this point of the run; a later change of the folder
        // setting does not touch this role.
        const auto it = given_.find(folder);
        if (it != given_.end()) a.folder = it->second.value;
      }
      // The latest value replaces an earlier one, and arguments further on in the same command
      // already see it. Key and name are views, so the argument names must outlive the Analysis
      // that `reads` is moved into.
      given_[taken.argument->name] = {taken.argument->name, taken.text, start.line};
    }
  }

  Checker& checker_;
  Analysis& analysis_;
  std::map<std::string_view, GivenSetting> given_;
};

std::vector<std::string_view> command_words() {
  std::vector<std::string_view> words;
  for (const Command& c : commands()) words.push_back(c.word);
  return words;
}

// The item a finding on `line` speaks of: among the items that begin on
// the line, the one that the finding quotes first, else the first.
long item_of(const Analysis& analysis, const Finding& finding) {
  long first = 0, quoted_first = 0;
  size_t earliest = std::string::npos;
  for (long i = 1; i < static_cast<long>(analysis.item_lines.size()); ++i) {
    if (analysis.item_lines[static_cast<size_t>(i)] != finding.line) continue;
    if (first == 0) first = i;
    const Bytes item = analysis.items.item(i);
    // The finding may quote the item with or without its outer blanks, so both are searched. A
    // miss is npos, the largest value, so the minimum is a real hit if there is one.
    const size_t at = std::min(finding.text.find(vek::quoted(item)),
                               finding.text.find(vek::quoted(trim_blanks(item))));
    // Strictly less: an item that is not quoted never passes, and of two equal items on the line
    // the first is kept.
    if (at < earliest) {
      earliest = at;
      quoted_first = i;
    }
  }
  return quoted_first != 0 ? quoted_first : first;
}

// The replacements that mend the item a finding speaks of: the meant word
// of an item logged as a comment; a folder item with the final separator
// it lacks.
std::vector<std::string> fixes_of(const Analysis& analysis, long item,
                                  const std::vector<std::string_view>& words) {
  std::vector<std::string> fixes;
  const ItemRole& role = analysis.roles[static_cast<size_t>(item)];
  const Bytes text = analysis.items.item(item);
  if (role.kind == ItemRole::kComment) {
    for (std::string_view w : meant_command_word(text, words).words) fixes.emplace_back(w);
  } else if (role.kind == ItemRole::kArgument && role.argument != nullptr &&
             role.argument->use == ArgumentUse::kFolder && lacks_final_separator(text)) {
    // A quoted item stays quoted.
    const CommandItems::Span span = analysis.items.span(item);
    // The fix replaces the item's whole span, quotes included, so a quoted item needs its quotes
    // put round the mended text again.
    const bool quoted_item = span.begin < analysis.text.size() && analysis.text[span.begin] == '"';
    const Bytes mended = with_final_separator(text);
    fixes.push_back(quoted_item ? "\"" + mended + "\"" : mended);
  }
  return fixes;
}

void place_findings(Analysis& analysis, const std::vector<Finding>& findings) {
  // Built on the first call and kept for the life of the program; the words are views, so the
  // table's text must last as long.
  static const std::vector<std::string_view> words = command_words();
  for (const Finding& f : findings) {
    PlacedFinding placed{f.line, item_of(analysis, f), f.error, f.text, {}};
    // Item 0 means that no item was found, and slot 0 of the roles is unused, so such a finding
    // gets no fixes.
    if (placed.item > 0) placed.fixes = fixes_of(analysis, placed.item, words);
    analysis.findings.push_back(std::move(placed));
  }
}

}  // namespace

std::string base_name_of(const std::string& leaf) {
  const std::string ending = lower_case(std::string(kCommandFileExtension));
  // Strictly longer, so a leaf that is nothing but the ending is kept whole and the base name does
  // not become empty.
  if (leaf.size() > ending.size() &&
      lower_case(leaf.substr(leaf.size() - ending.size())) == ending) {
    return leaf.substr(0, leaf.size() - ending.size());
  }
  return leaf;
}

Analysis analyse_document(std::string text, const std::string& leaf, HostFiles& disk) {
  Analysis analysis;
  analysis.text = std::move(text);
  const std::string base = base_name_of(leaf);
  const std::vector<std::string> words = split_command_line(base, 1);
  // BufferFiles compares names exactly, so this must be the very name the run asks for when
  // started with `base`; otherwise the text on disk would be judged and not the buffer.
  const std::string name = command_file_name(words.empty() ? std::string() : words.front());
  BufferFiles buffer(disk, name, analysis.text);
  // The overlay lies on top of the buffer, so the run's changes stop there while its first read of
  // the command file comes down to the editor's text.
  OverlayFiles overlay(buffer);
  KeptConsole console;
  Checker checker;
  Recorder recorder(checker, analysis);
  run_vek({base}, overlay, console, &recorder);
  const long size = analysis.items.size();
  // One slot more than there are items, so that item numbers serve as indexes directly.
  analysis.item_lines.assign(static_cast<size_t>(size) + 1, 0);
  analysis.roles.assign(static_cast<size_t>(size) + 1, ItemRole{});
  analysis.reads.assign(static_cast<size_t>(size) + 1, {});
  for (long i = 1; i <= size; ++i) analysis.item_lines[static_cast<size_t>(i)] =
      analysis.items.line(i);
  for (auto& [item, role] : recorder.roles) {
    // Items the run never reached have no entry and keep the default role, kUnrun; numbers outside
    // the list are dropped.
    if (item >= 1 && item <= size) analysis.roles[static_cast<size_t>(item)] = std::move(role);
  }
  for (auto& [item, read] : recorder.reads) {
    if (item >= 1 && item <= size) analysis.reads[static_cast<size_t>(item)] = std::move(read);
  }
  place_findings(analysis, checker.findings());
  return analysis;
}

long item_at(const Analysis& analysis, size_t offset) {
  const long size = analysis.items.size();
  for (long i = 1; i <= size; ++i) {
    const CommandItems::Span span = analysis.items.span(i);
    // Both ends count, so a cursor just behind the last character still belongs to the item. Where
    // one item ends at the offset and the next begins there, the earlier wins.
    if (span.begin <= offset && offset <= span.end) return i;
    if (span.begin > offset) break;
  }
  return 0;
}

}  // namespace vek
