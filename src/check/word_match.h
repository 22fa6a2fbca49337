// Which command word a comment item was meant to be.
#ifndef VEK_CHECK_WORD_MATCH_H_
#define VEK_CHECK_WORD_MATCH_H_

#include <string_view>
#include <vector>

#include "common/bytes.h"

namespace vek {

struct MeantWord {
  enum Kind {
    kNone,      // like no command word
    kBlanks,    // the word with blanks inside it (letter case aside)
    kTab,       // the word with a tab in it or at its end
    kSpelling,  // one or two letters off
  };
  Kind kind = kNone;
  std::vector<std::string_view> words;  // the words meant, closest first
};

// The number of single-letter insertions, deletions, substitutions and
// swaps of neighbours that turn `a` into `b`.
int edit_distance(std::string_view a, std::string_view b);

// What `item`, logged as a comment, was meant to be among `words` (lower
// case): the word itself once letter case, blanks and tabs are set aside;
// else the words of at least 3 letters that lie 1 edit away (words of up
// to 4 letters) or 2 edits (longer words) from the item, when the item has
// a letter and at least 3 characters.
MeantWord meant_command_word(ByteView item, const std::vector<std::string_view>& words);

}  // namespace vek
#endif  // VEK_CHECK_WORD_MATCH_H_
