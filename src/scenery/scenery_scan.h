// The walk through the sections of a scenery file: where each element lies,
// or the "Bad scenery file" fault of the first record that does not lie
// within the file.
#ifndef VEK_SCENERY_SCENERY_SCAN_H_
#define VEK_SCENERY_SCENERY_SCAN_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "scenery/scenery_format.h"

namespace vek {

// An element as it lies in the source.
struct ScannedElement {
  long start = 0;  // 1-based position of its kind byte
  int length = 0;
  std::int16_t range = 0;
  std::int8_t colour = -1;  // colour byte MOD 16, or -1 for types without one
};

struct ScannedSection {
  long start = 0;  // 1-based position of its first record
  std::vector<ScannedElement> elements;
};

struct ScannedScenery {
  long total_length = 0;  // as the header says
  std::array<ScannedSection, kTypeCount + 1> sections;  // index 1..9
};

// Told of each element as the walk finds it, and of each section's end.
class ScanObserver {
 public:
  virtual ~ScanObserver() = default;
  // `record` starts at the element's kind byte and runs to the end of the
  // file: bytes past it read as 0.
  virtual void element(int type, int number, long position, ByteView record) = 0;
  virtual void section_end(int type, int count) = 0;
};

// The walk of a scenery's sections: where each element lies, up to the
// first record that does not lie within the file. For such a record
// `fault` holds the text of its fatal fault and `faulty_type` its type;
// the sections after it are not walked. A sound walk has neither.
struct SceneryWalk {
  ScannedScenery scan;
  int faulty_type = 0;
  std::string fault;
  bool sound() const { return fault.empty(); }
};

// Walks the sections of `source` (a file of at least the header's size is
// the caller's check).
SceneryWalk walk_scenery(ByteView source);

// Tells `observer` of each element `walk` found in `source` and of each
// section's end, in the order of the walk: up to the faulty section, and
// in it the elements before its fault.
void tell_walk(ByteView source, const SceneryWalk& walk, ScanObserver& observer);

// Walks `source`, telling `observer` (when there is one) as it goes. A
// record that does not lie within the file is the fatal fault "Bad
// scenery file: element n of type t (class) at offset XXXXh ...", raised
// after the observer heard of the elements before it.
ScannedScenery scan_scenery(ByteView source, ScanObserver* observer = nullptr);

}  // namespace vek
#endif  // VEK_SCENERY_SCENERY_SCAN_H_
