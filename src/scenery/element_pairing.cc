/*
 * Pairs two element lists through a map from type and number to the index in the earlier list.
 * Each later element looks up its partner and takes it out of the map, and what remains has no
 * partner. The pairs are then sorted by type and number.
 */
#include "scenery/element_pairing.h"

#include <algorithm>
#include <map>
#include <utility>

namespace vek {

std::vector<ElementPair> pair_elements(std::span<const ElementKey> before,
                                       std::span<const ElementKey> after) {
  using Key = std::pair<int, int>;
  std::map<Key, int> earlier;
  for (size_t i = 0; i < before.size(); ++i) {
    earlier.emplace(Key(before[i].type, before[i].number), static_cast<int>(i));
  }
  struct Placed {
    Key key;
    ElementPair pair;
  };
  std::vector<Placed> placed;
  placed.reserve(std::max(before.size(), after.size()));
  for (size_t i = 0; i < after.size(); ++i) {
    const ElementKey& e = after[i];
    const Key key(e.type, e.number);
    const auto found = earlier.find(key);
    if (found == earlier.end()) {
      placed.push_back({key, {PairState::kNew, -1, static_cast<int>(i)}});
      continue;
    }
    // Compares the record bytes themselves, so a difference in length also counts as changed.
    const bool same = before[static_cast<size_t>(found->second)].record == e.record;
    placed.push_back(
        {key, {same ? PairState::kSame : PairState::kChanged, found->second, static_cast<int>(i)}});
    // Removing the match is what lets the loop below treat every leftover as gone.
    earlier.erase(found);
  }
  for (const auto& [key, index] : earlier) placed.push_back({key, {PairState::kGone, index, -1}});
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.key < b.key; });
  std::vector<ElementPair> pairs;
  pairs.reserve(placed.size());
  for (const Placed& p : placed) pairs.push_back(p.pair);
  return pairs;
}

}  // namespace vek
