/*
 * Matches a mistyped item against a word list in two stages: first for equality once case, blanks
 * and tabs are gone, then by edit distance, keeping the words that tie for the smallest distance.
 */
#include "check/word_match.h"

#include <algorithm>
#include <string>

#include "common/letter_case.h"

namespace vek {
namespace {

constexpr size_t kShortestGuess = 3;  // no guesses for "x", "id", ...
constexpr size_t kShortWord = 4;      // words up to this long allow one edit

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

int edit_distance(std::string_view a, std::string_view b) {
  // Rows i - 2, i - 1 and i of the table of distances between the first i
  // letters of `a` and the first j of `b`.
  const size_t m = b.size();
  std::vector<int> before(m + 1), last(m + 1), row(m + 1);
  for (size_t j = 0; j <= m; ++j) last[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= m; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
      // A swap of neighbours costs 1 on top of the row two back: "raed" to "read" takes before[1]
      // + 1 = 1, where substitutions alone would give 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
    // The order of the swaps matters: `last` must end as the finished row and `before` as the one
    // ahead of it.
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[m];
}

MeantWord meant_command_word(ByteView item, const std::vector<std::string_view>& words) {
  std::string plain;
  for (char c : item) {
    if (c != ' ' && c != '\t') plain += lower_letter(c);
  }
  MeantWord meant;
  if (plain.empty()) return meant;
  for (std::string_view word : words) {
    if (word == plain) {
      meant.kind = item.find('\t') != ByteView::npos ? MeantWord::kTab : MeantWord::kBlanks;
      meant.words = {word};
      return meant;
    }
  }
  if (plain.size() < kShortestGuess || std::none_of(plain.begin(), plain.end(), is_letter)) {
    return meant;
  }
  // One above the largest limit, so the first word accepted sets it.
  int best = 3;
  for (std::string_view word : words) {
    if (word.size() < kShortestGuess) continue;
    const int limit = word.size() <= kShortWord ? 1 : 2;
    const size_t longer = std::max(plain.size(), word.size());
    // The distance is at least the difference in length, so such words need no table.
    if (longer - std::min(plain.size(), word.size()) > static_cast<size_t>(limit)) continue;
    const int d = edit_distance(plain, word);
    if (d > limit || d > best) continue;
    // A closer word drops those found so far, and a tie joins them in list order.
    if (d < best) meant.words.clear();
    best = d;
    meant.words.push_back(word);
  }
  if (!meant.words.empty()) meant.kind = MeantWord::kSpelling;
  return meant;
}

}  // namespace vek
