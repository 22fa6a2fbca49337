#include "map/pairing.h"

#include <map>
#include <utility>

namespace vek {

std::vector<Mark> plain_marks(const SceneryPicture& picture) {
  std::vector<Mark> marks;
  marks.reserve(picture.elements.size());
  for (const MapElement& e : picture.elements) marks.push_back({&e, MarkState::kPlain});
  return marks;
}

std::vector<Mark> pair_pictures(const SceneryPicture& before, const SceneryPicture& after) {
  std::map<std::pair<int, int>, const MapElement*> source;
  for (const MapElement& e : before.elements) source.emplace(std::pair(e.type, e.number), &e);
  std::vector<Mark> marks;
  marks.reserve(after.elements.size());
  for (const MapElement& e : after.elements) {
    const auto found = source.find(std::pair(e.type, e.number));
    if (found == source.end()) {
      marks.push_back({&e, MarkState::kNew});
      continue;
    }
    marks.push_back({&e, found->second->record == e.record ? MarkState::kPlain : MarkState::kChanged,
                     found->second});
    source.erase(found);
  }
  for (const MapElement& e : before.elements) {
    if (source.count(std::pair(e.type, e.number)) != 0) marks.push_back({&e, MarkState::kGone});
  }
  return marks;
}

}  // namespace vek
