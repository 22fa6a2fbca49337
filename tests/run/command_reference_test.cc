/*
 * Holds the help entries and the command table to each other, then checks the lookups and the
 * composed help. command_entries() and commands() must run in step, since one index is used for
 * both. Entries are found in any letter case; among the commands, find_command wants the exact
 * lower-case word and find_command_in_any_case does not.
 */
#include "run/command_reference.h"

#include <gtest/gtest.h>

#include <string>

#include "run/command_table.h"

namespace vek {
namespace {

TEST(CommandReference, EveryWordOfTheTableHasItsEntryInTableOrder) {
  const std::span<const CommandEntry> entries = command_entries();
  // This must stop the test, as the loop uses the index of an entry in commands() too.
  ASSERT_EQ(entries.size(), commands().size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string_view word = commands()[i].word;
    EXPECT_EQ(entries[i].word, word);
    const CommandEntry* found = find_command_entry(word);
    ASSERT_NE(found, nullptr) << word;
    EXPECT_EQ(found->word, word);
    EXPECT_FALSE(found->summary.empty()) << word;
    // The text has to open with the summary word for word; a text shorter than the summary fails
    // as well.
    EXPECT_EQ(found->text.substr(0, found->summary.size()), found->summary) << word;
  }
}

// END has a meaning in a command file but is not in the table, so it has no entry.
TEST(CommandReference, FindsAWordInAnyCaseAndNothingElse) {
  const CommandEntry* find = find_command_entry("FiNd");
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->word, "find");
  EXPECT_EQ(find->synopsis, "find option N");
  EXPECT_EQ(find_command_entry("rel")->synopsis, "rel bearing distance");
  EXPECT_EQ(find_command_entry("save")->synopsis, "save");
  EXPECT_EQ(find_command_entry("END"), nullptr);
  EXPECT_EQ(find_command_entry("commands"), nullptr);
  EXPECT_EQ(find_command_entry(""), nullptr);
  EXPECT_EQ(find_command_entry("polygon"), nullptr);
}

// The lines for Sets, Reads and "The same as" appear only where a command has something to list:
// "output" has just the first, "vor" just the second. The note on the group closes the help of
// "vor", where it tells of the loaded scenery needed.
TEST(CommandReference, HelpOfAWordGivesTheEntryAndTheSettingsOfTheTable) {
  EXPECT_EQ(command_help(*find_command_entry("output")),
            "output name\n"
            "    Sets the name of the output scenery file.\n"
            "\n"
            "    Sets: output\n");
  EXPECT_EQ(command_help(*find_command_entry("hdg")),
            "hdg N\n"
            "    Sets the heading, (nearest(N) - fsnorth) mod 360, and its code.\n"
            "\n"
            "    Sets: heading\n"
            "    Reads: fsnorth\n"
            "    The same as: heading\n");
  EXPECT_EQ(command_help(*find_command_entry("vor")),
            "vor\n"
            "    Adds a 20-byte VOR beacon to the navaid section. Its values come from\n"
            "    freq (for example 113.90) and size; the settings are kept.\n"
            "\n"
            "    Reads: freq, north, east, size\n"
            "\n"
            "  Of every command under \"Creation\":\n"
            "    Each of these needs a loaded scenery (report first); before it they end\n"
            "    the run with \"Bad file name or number\". New elements are placed at the\n"
            "    current centre.\n");
}

// C5 is E with the top bit set, so a lookup that masked the bit would take it for LINE. The length
// 5 keeps the NUL byte in its case; without it the text would be plain "line" and be found.
TEST(CommandWords, AreFoundInAnyLetterCaseAndOnlyWhole) {
  struct Case {
    std::string_view text;
    const char* word;  // null: no command
  } cases[] = {
      {"setrange", "setrange"}, {"SETRANGE", "setrange"}, {"SetRange", "setrange"},
      {"LINE", "line"},         {"Rel", "rel"},           {"mapcheck", "mapcheck"},
      {"setrang", nullptr},     {"setranges", nullptr},   {"", nullptr},
      {"lin", nullptr},         {std::string_view("line\0", 5), nullptr},
      // Only A to Z change case: not the bytes beside them, nor those with
      // the top bit.
      {"LIN\xC5", nullptr},     {"[ine", nullptr},        {"@ine", nullptr},
      {"line line", nullptr},   {"a very long comment", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Command* found = find_command_in_any_case(c.text);
    if (c.word == nullptr) {
      EXPECT_EQ(nullptr, found);
    } else {
      ASSERT_NE(nullptr, found);
      EXPECT_EQ(c.word, found->word);
    }
  }
  // The exact lookup refuses upper case, so a caller that takes words as typed needs the other
  // one.
  EXPECT_EQ(nullptr, find_command("LINE"));
  ASSERT_NE(nullptr, find_command("line"));
  // Goes through the whole table, so that a word the lookup cannot reach shows up even when it is
  // not among the cases above.
  for (const Command& c : commands()) {
    std::string upper(c.word);
    for (char& letter : upper) {
      // Small letters lie 32 above their capitals: r is 114 and R is 82.
      if ('a' <= letter && letter <= 'z') letter = static_cast<char>(letter - 32);
    }
    ASSERT_NE(nullptr, find_command_in_any_case(upper)) << upper;
    EXPECT_EQ(c.word, find_command_in_any_case(upper)->word);
  }
}

}  // namespace
}  // namespace vek
