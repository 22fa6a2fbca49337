// What differs between two scenery files: the header's fields, each
// element paired by type and number, and the bytes outside the sections.
#ifndef VEK_DIFF_SCENERY_DIFF_H_
#define VEK_DIFF_SCENERY_DIFF_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "diff/listing.h"
#include "diff/record_compare.h"
#include "scenery/element_pairing.h"
#include "scenery/scenery_format.h"

namespace vek {

struct ElementDifference {
  PairState state;              // kChanged, kNew or kGone
  const ListedElement* before;  // nullptr for a new element
  const ListedElement* after;   // nullptr for one only in the earlier file
  RecordChanges changes;        // of a changed element
  const ListedElement& either() const { return after != nullptr ? *after : *before; }
};

// The bytes of a file that neither the header nor a section holds.
struct OutsideBytes {
  long before = 0, after = 0;  // how many
  bool differ = false;
};

struct TypeCounts {
  int changed = 0, added = 0, gone = 0;
};

struct SceneryDiff {
  bool same = false;  // the files are the same byte for byte
  RecordChanges header;
  std::vector<ElementDifference> elements;  // in the order of the file
  OutsideBytes outside;
  std::array<TypeCounts, kTypeCount + 1> counts{};  // index 1..9
};

// The listings must outlive the result.
SceneryDiff diff_sceneries(const Listing& before, const Listing& after);

// What changed in a record or the header, item by item as a line of
// `vek --diff` shows them: "day colour 15 (White) -> 2 (Dark blue)".
std::vector<std::string> change_items(const RecordChanges& changes);

// The lines of `vek --diff`: one per difference, then the summary; or the
// one line saying that the files are the same.
std::string diff_text(const SceneryDiff& diff, std::string_view before_name,
                      std::string_view after_name);

// The difference as one JSON object ("vek-diff/1").
std::string diff_json(const SceneryDiff& diff, std::string_view before_name,
                      std::string_view after_name);

}  // namespace vek
#endif  // VEK_DIFF_SCENERY_DIFF_H_
