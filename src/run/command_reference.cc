/*
 * Turns the generated reference rows into the texts of the help option, joining them by word with
 * the command table. Rows come from kReference, while the settings lines come from find_command(),
 * so a word that only one of the two holds still gives a result, with less in it.
 * command_entries() follows the order of the command table; commands_help() follows that of the
 * rows. Both help texts are built anew at each call, and only the list of entries is kept.
 */
#include "run/command_reference.h"

#include <algorithm>
#include <vector>

#include "common/letter_case.h"
#include "run/command_reference_table.h"
#include "run/command_table.h"

namespace vek {
namespace {

constexpr size_t kWidth = 76;
constexpr std::string_view kIndent = "    ";

const ReferenceRow* find_row(std::string_view word) {
  for (const ReferenceRow& row : kReference) {
    if (same_letters(row.entry.word, word)) return &row;
  }
  return nullptr;
}

// `paragraphs` (one line each, an empty line between two) wrapped at
// blanks to kWidth columns, each line indented.
std::string wrapped(std::string_view paragraphs) {
  std::string out;
  size_t start = 0;
  // The test is <= so that the last paragraph, which ends at the size and not at a line end, is
  // still taken; an empty text gives one empty line.
  while (start <= paragraphs.size()) {
    size_t end = paragraphs.find('\n', start);
    if (end == std::string_view::npos) end = paragraphs.size();
    std::string_view line = paragraphs.substr(start, end - start);
    if (line.empty()) out += '\n';
    while (!line.empty()) {
      size_t cut = line.size();
      if (kIndent.size() + line.size() > kWidth) {
        // With an indent of 4 and a width of 76, a blank at index 72 or before ends the line
        // within the width. A word longer than that is not split: the cut moves to the next blank,
        // or to the end of the line.
        cut = line.rfind(' ', kWidth - kIndent.size());
        if (cut == std::string_view::npos || cut == 0) cut = line.find(' ');
        if (cut == std::string_view::npos) cut = line.size();
      }
      out += kIndent;
      out += line.substr(0, cut);
      out += '\n';
      line.remove_prefix(cut < line.size() ? cut + 1 : cut);
    }
    start = end + 1;
  }
  return out;
}

std::string joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (const std::string_view name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

// "Sets: ..." and "Reads: ..." of the command of `word`.
std::string settings_lines(std::string_view word) {
  const Command* command = find_command(word);
  if (command == nullptr) return {};
  std::string text;
  // Only a settings command is asked: the arguments of an action can be plain descriptions, such
  // as "element type".
  if (command->kind() == CommandKind::kSettings) {
    text += wrapped("Sets: " + joined(command->settings_set()));
  }
  if (!command->reads.empty()) {
    text += wrapped("Reads: " + joined({command->reads.begin(), command->reads.end()}));
  }
  return text;
}

}  // namespace

std::span<const CommandEntry> command_entries() {
  // Built once, at the first call, so the returned span stays valid. A command without a row is
  // left out.
  static const std::vector<CommandEntry> entries = [] {
    std::vector<CommandEntry> in_table_order;
    for (const Command& command : commands()) {
      if (const ReferenceRow* row = find_row(command.word)) in_table_order.push_back(row->entry);
    }
    return in_table_order;
  }();
  return entries;
}

const CommandEntry* find_command_entry(std::string_view word) {
  const ReferenceRow* row = find_row(word);
  return row != nullptr ? &row->entry : nullptr;
}

std::string command_help(const CommandEntry& entry) {
  std::string text(entry.synopsis);
  text += "\n";
  text += wrapped(entry.text);
  std::string facts = settings_lines(entry.word);
  std::string same;
  for (const ReferenceRow& other : kReference) {
    // Words whose entries have equal text count as names of one command.
    if (other.entry.text == entry.text && other.entry.word != entry.word) {
      same += same.empty() ? "" : ", ";
      same += other.entry.word;
    }
  }
  if (!same.empty()) facts += std::string(kIndent) + "The same as: " + same + "\n";
  if (!facts.empty()) text += "\n" + facts;
  const ReferenceRow* row = find_row(entry.word);
  if (row == nullptr) return text;
  const std::string_view note = kReferenceNotes[static_cast<size_t>(row->group)];
  if (!note.empty()) {
    text += "\n  Of every command under \"";
    text += kReferenceTitles[static_cast<size_t>(row->group)];
    text += "\":\n" + wrapped(note);
  }
  return text;
}

std::string commands_help() {
  std::string text =
      "The commands of a command file, by group; 'vek --help WORD' shows the\n"
      "entry of one.\n";
  // No row's index is -1, so the first row prints its title. Rows of one group must stand
  // together, or the title is printed again.
  int group = -1;
  for (const ReferenceRow& row : kReference) {
    if (row.group != group) {
      group = row.group;
      text += "\n";
      text += kReferenceTitles[static_cast<size_t>(group)];
      text += ":\n";
    }
    std::string line = "  ";
    line += row.entry.word;
    // The summary starts at column 12: "  poly" is padded from 6 to 12, and an eight-letter word
    // still gets its two blanks.
    line.resize(std::max<size_t>(line.size() + 2, 12), ' ');
    line += row.entry.summary;
    // A long summary goes on under itself.
    while (line.size() > kWidth + 3) {
      const size_t cut = line.rfind(' ', kWidth + 3);
      // A cut within the 12 leading blanks would leave the same long word for the next round,
      // without end.
      if (cut == std::string::npos || cut <= 12) break;
      text += line.substr(0, cut) + "\n";
      line = std::string(12, ' ') + line.substr(cut + 1);
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace vek
