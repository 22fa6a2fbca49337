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
  const size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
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
  int best = 3;
  for (std::string_view word : words) {
    if (word.size() < kShortestGuess) continue;
    const int limit = word.size() <= kShortWord ? 1 : 2;
    const int d = edit_distance(plain, word);
    if (d > limit || d > best) continue;
    if (d < best) meant.words.clear();
    best = d;
    meant.words.push_back(word);
  }
  if (!meant.words.empty()) meant.kind = MeantWord::kSpelling;
  return meant;
}

}  // namespace vek
