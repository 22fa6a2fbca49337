#include "run/command_reference.h"

#include <gtest/gtest.h>

#include <string>

#include "run/command_table.h"

namespace vek {
namespace {

TEST(CommandReference, EveryWordOfTheTableHasItsEntryInTableOrder) {
  const std::span<const CommandEntry> entries = command_entries();
  ASSERT_EQ(entries.size(), commands().size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string_view word = commands()[i].word;
    EXPECT_EQ(entries[i].word, word);
    const CommandEntry* found = find_command_entry(word);
    ASSERT_NE(found, nullptr) << word;
    EXPECT_EQ(found->word, word);
    EXPECT_FALSE(found->summary.empty()) << word;
    EXPECT_EQ(found->text.substr(0, found->summary.size()), found->summary) << word;
  }
}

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

}  // namespace
}  // namespace vek
