// A run's output against its source on the map: the marks of the elements
// the run changed, those it added, and those the output lacks.
#ifndef VEK_MAP_PAIRING_H_
#define VEK_MAP_PAIRING_H_

#include <vector>

#include "map/map_model.h"

namespace vek {

enum class MarkState {
  kPlain,    // as in the source, or no source to compare with
  kChanged,  // its bytes differ from the source's element of its type and number
  kNew,      // the source has no element of its type and number
  kGone,     // only in the source
};

struct Mark {
  const MapElement* element;
  MarkState state;
  const MapElement* before = nullptr;  // the source's element of a plain or changed one
};

// Every element of `picture`, plain.
std::vector<Mark> plain_marks(const SceneryPicture& picture);

// The elements of `after` and those only `before` holds, paired by type
// and number (scenery/element_pairing.h), in the order of the file.
std::vector<Mark> pair_pictures(const SceneryPicture& before, const SceneryPicture& after);

}  // namespace vek
#endif  // VEK_MAP_PAIRING_H_
