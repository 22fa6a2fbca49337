// What an operation did to the elements of the store: how it chose them,
// which it chose, which it changed or added, and which it left as they
// were and why. The run hands it to a watcher; nobody reads it back from a
// printed line.
#ifndef VEK_SCENERY_ELEMENT_OUTCOME_H_
#define VEK_SCENERY_ELEMENT_OUTCOME_H_

#include <string_view>
#include <vector>

#include "common/bytes.h"

namespace vek {

// How the elements were chosen.
struct Selection {
  enum Kind {
    kNone,        // no choice: an element is added
    kNumber,      // element number `value`
    kRangeAbove,  // every element whose loaded range exceeds `value`
    kColour,      // every element whose loaded colour is `value`
    kFrequency,   // every ILS of the frequency `text`
  };
  Kind kind = kNone;
  int value = 0;
  Bytes text;
};

// A value that had to be a byte and was not: the element it was meant for
// (0 when it was checked before any element was chosen), the value, and
// the setting it came from.
struct BadValue {
  int number = 0;
  int value = 0;
  std::string_view setting;
};

struct ElementOutcome {
  int type = 0;  // the element type worked on; 0: none
  Selection selection;
  std::vector<int> selected;   // the elements chosen, in order
  std::vector<int> changed;    // stored anew or added, in order
  std::vector<int> altered;    // chosen and left: they carry the altered mark
  std::vector<int> too_short;  // chosen and left: too short for the change
  std::vector<BadValue> bad_values;
};

// The outcome of adding element `number` of `type`.
inline ElementOutcome added_element(int type, int number) {
  ElementOutcome outcome;
  outcome.type = type;
  outcome.changed.push_back(number);
  return outcome;
}

}  // namespace vek
#endif  // VEK_SCENERY_ELEMENT_OUTCOME_H_
