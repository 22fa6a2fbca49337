// The command reference: one entry for every word of the command table,
// made by the build from doc/commands.txt, the source of the manual's
// COMMANDS section too. `vek --help COMMAND`, `vek --help commands` and
// the language server's hover text read it.
#ifndef VEK_RUN_COMMAND_REFERENCE_H_
#define VEK_RUN_COMMAND_REFERENCE_H_

#include <span>
#include <string>
#include <string_view>

namespace vek {

struct CommandEntry {
  std::string_view word;      // as in the command table: "poly"
  std::string_view synopsis;  // the word and its argument items: "find option N"
  std::string_view summary;   // one sentence
  // The whole entry as plain text, the summary first: paragraphs of one
  // line each, an empty line between two.
  std::string_view text;
};

// Every entry, in the order of the command table.
std::span<const CommandEntry> command_entries();

// The entry of `word` in any letter case; null when the word has none.
const CommandEntry* find_command_entry(std::string_view word);

// The text of `vek --help WORD`: the synopsis, the entry, the settings the
// command sets and reads (from the command table) and what holds for every
// command of its group, wrapped for a terminal.
std::string command_help(const CommandEntry& entry);

// The text of `vek --help commands`: every word with its summary, by group.
std::string commands_help();

}  // namespace vek
#endif  // VEK_RUN_COMMAND_REFERENCE_H_
