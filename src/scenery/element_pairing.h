// Two sceneries' elements paired by type and number: which elements a run
// changed, which it added, and which only the earlier file holds.
#ifndef VEK_SCENERY_ELEMENT_PAIRING_H_
#define VEK_SCENERY_ELEMENT_PAIRING_H_

#include <span>
#include <vector>

#include "common/bytes.h"

namespace vek {

// An element as the pairing sees it.
struct ElementKey {
  int type = 0;     // 1..9
  int number = 0;   // 1.. within its type
  ByteView record;  // the element's bytes, kind byte to its length
};

enum class PairState {
  kSame,     // the same bytes in both
  kChanged,  // its bytes differ from the earlier file's element of its type and number
  kNew,      // the earlier file has no element of its type and number
  kGone,     // only in the earlier file
};

struct ElementPair {
  PairState state;
  int before;  // index into the earlier list; -1 for a new element
  int after;   // index into the later list; -1 for a gone element
};

// Every element of `before` and `after`, paired by type and number, in
// the order of the file: type by type, each in number order (a gone
// element after the later file's elements of its type). An element's
// number is unique within its type in either list.
std::vector<ElementPair> pair_elements(std::span<const ElementKey> before,
                                       std::span<const ElementKey> after);

}  // namespace vek
#endif  // VEK_SCENERY_ELEMENT_PAIRING_H_
