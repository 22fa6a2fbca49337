// Loading the source scenery into the store, with the loading lines of the
// console and the inventory of the report.
#ifndef VEK_SCENERY_LOAD_H_
#define VEK_SCENERY_LOAD_H_

#include "common/bytes.h"
#include "common/line_writer.h"
#include "scenery/element_store.h"
#include "scenery/scenery_scan.h"

namespace vek {

// The centre of a scenery as its header gives it.
struct SceneryCentre {
  Bytes east_code, north_code;  // 4-byte coordinate codes
  double east = 0, north = 0;
};

// What loading `source` meets, walked without a line written: its
// elements, or the fault that loading raises: a source longer than a
// scenery can be (no faulty type), or a malformed one.
SceneryWalk walk_source(ByteView source);

// Loads `source` (at least 50 bytes, read from `input`, walked as `walk`;
// the run's output is `output`) into `store`, writing the source and
// output names, the centre, the element lines (with `diagnose`, the
// " Checkout:" lines), the summary of each type and the total. A malformed
// source is a fatal fault beginning "Bad scenery file", after the lines of
// the elements before it; a source longer than a scenery can be is one
// before any line.
SceneryCentre load_scenery(ElementStore& store, Bytes source, const SceneryWalk& walk,
                           ByteView input, ByteView output, bool diagnose, LineWriter& console,
                           LineWriter& report);
}  // namespace vek
#endif  // VEK_SCENERY_LOAD_H_
