// A table of command words and their handlers, looked up by word.
#ifndef VEK_RUN_COMMAND_TABLE_H_
#define VEK_RUN_COMMAND_TABLE_H_

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace vek {
struct Run;

using CommandHandler = void (*)(Run&);
using CommandEntry = std::pair<std::string_view, CommandHandler>;

// The entries sorted by word, so that a lookup takes a handful of
// comparisons; a word given twice keeps its first handler.
class CommandTable {
 public:
  template <size_t N>
  explicit CommandTable(const CommandEntry (&entries)[N]) : sorted_(std::begin(entries), std::end(entries)) {
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const CommandEntry& a, const CommandEntry& b) { return a.first < b.first; });
  }

  // The handler of `word` (lower case), or nullptr.
  CommandHandler find(std::string_view word) const {
    const auto it = std::lower_bound(
        sorted_.begin(), sorted_.end(), word,
        [](const CommandEntry& entry, std::string_view w) { return entry.first < w; });
    return it != sorted_.end() && it->first == word ? it->second : nullptr;
  }

 private:
  std::vector<CommandEntry> sorted_;
};

}  // namespace vek
#endif  // VEK_RUN_COMMAND_TABLE_H_
