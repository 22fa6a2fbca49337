/*
 * Turns one picture, or two matched by pair_elements, into marks for drawing. Marks point into the
 * pictures' element vectors, so both pictures must outlive them and keep those vectors unchanged.
 */
#include "map/pairing.h"

#include "scenery/element_pairing.h"

namespace vek {
namespace {

// Key i belongs to element i; pair_pictures relies on this to use the pair's indexes on the
// elements.
std::vector<ElementKey> keys(const SceneryPicture& picture) {
  std::vector<ElementKey> keys;
  keys.reserve(picture.elements.size());
  for (const MapElement& e : picture.elements) keys.push_back({e.type, e.number, e.record});
  return keys;
}

MarkState mark_state(PairState state) {
  switch (state) {
    case PairState::kSame:
      return MarkState::kPlain;
    case PairState::kChanged:
      return MarkState::kChanged;
    case PairState::kNew:
      return MarkState::kNew;
    case PairState::kGone:
      break;
  }
  return MarkState::kGone;
}

}  // namespace

std::vector<Mark> plain_marks(const SceneryPicture& picture) {
  std::vector<Mark> marks;
  marks.reserve(picture.elements.size());
  for (const MapElement& e : picture.elements) marks.push_back({&e, MarkState::kPlain});
  return marks;
}

std::vector<Mark> pair_pictures(const SceneryPicture& before, const SceneryPicture& after) {
  std::vector<Mark> marks;
  for (const ElementPair& p : pair_elements(keys(before), keys(after))) {
    // A negative index means that side has no element. The output's element is preferred, so only
    // a gone mark draws the source's, and its `before` stays null like a new one's.
    const MapElement& e = p.after >= 0 ? after.elements[static_cast<size_t>(p.after)]
                                       : before.elements[static_cast<size_t>(p.before)];
    const MapElement* source =
        p.after >= 0 && p.before >= 0 ? &before.elements[static_cast<size_t>(p.before)] : nullptr;
    marks.push_back({&e, mark_state(p.state), source});
  }
  return marks;
}

}  // namespace vek
