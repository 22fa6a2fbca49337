/*
 * Checks a count of edits between two words and, built on a fixed list of command words, the
 * search that tells whether a mistyped item differs from a known word by blanks, by a tab or by
 * spelling, or matches none.
 */
#include "check/word_match.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace vek {
namespace {

TEST(WordMatch, EditDistanceCountsASwapAsOneEdit) {
  EXPECT_EQ(0, edit_distance("report", "report"));
  EXPECT_EQ(1, edit_distance("reprot", "report"));
  EXPECT_EQ(1, edit_distance("colour", "color"));
  EXPECT_EQ(1, edit_distance("centre", "center"));
  // One edit turns the a into e and another drops the final t.
  EXPECT_EQ(2, edit_distance("raport", "repor"));
  EXPECT_EQ(3, edit_distance("", "abc"));
}

// One item typed, with the kind of slip and the words expected for it, in the order of the word
// list: "lin" is one edit from both "line" and "lib", so both are given.
struct MeantCase {
  std::string_view item;
  MeantWord::Kind kind;
  std::vector<std::string_view> words;
};

TEST(WordMatch, FindsTheWordMeant) {
  const std::vector<std::string_view> words = {"report", "poly",     "line",    "lib", "x",
                                               "id",     "setrange", "heading", "hdg"};
  const MeantCase cases[] = {
      {"Set Range", MeantWord::kBlanks, {"setrange"}},
      {"re port", MeantWord::kBlanks, {"report"}},
      {"report\t", MeantWord::kTab, {"report"}},
      {"RE\tPORT", MeantWord::kTab, {"report"}},
      {"reprot", MeantWord::kSpelling, {"report"}},
      {"REPRT", MeantWord::kSpelling, {"report"}},
      {"heeding", MeantWord::kSpelling, {"heading"}},
      {"hedding", MeantWord::kSpelling, {"heading"}},  // two letters off a long word
      {"polly", MeantWord::kSpelling, {"poly"}},
      {"lin", MeantWord::kSpelling, {"line", "lib"}},
      {"plye", MeantWord::kNone, {}},  // two letters off a short word
      {"xy", MeantWord::kNone, {}},    // too short to guess
      {"ix", MeantWord::kNone, {}},
      {"110", MeantWord::kNone, {}},  // no letter
      {"this file makes the tower", MeantWord::kNone, {}},
      {"   ", MeantWord::kNone, {}},
  };
  for (const MeantCase& c : cases) {
    SCOPED_TRACE(c.item);
    const MeantWord meant = meant_command_word(c.item, words);
    EXPECT_EQ(c.kind, meant.kind);
    // Compares whole vectors, so an extra candidate or another order fails too.
    EXPECT_EQ(c.words, meant.words);
  }
}

}  // namespace
}  // namespace vek
