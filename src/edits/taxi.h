// The taxiway conversion: line elements become dotted lines, one dotted-line
// instruction per segment, behind the line colour program.
#ifndef VEK_EDITS_TAXI_H_
#define VEK_EDITS_TAXI_H_

#include "common/line_writer.h"
#include "edits/edit_settings.h"
#include "scenery/element_store.h"

namespace vek {

// "taxi": the find criterion on line elements ("range" is refused with a
// stop), `make_taxiway` for each selected element.
void make_taxiways(ElementStore& store, EditSettings& settings, LineWriters out);

// Converts line element `number`; a number outside 1..count does nothing, a
// failed check leaves the element alone, an element under 35 bytes (too
// short for two points) is skipped with a report line. A `dots` outside
// 1..128 becomes 8 and stays 8.
void make_taxiway(ElementStore& store, EditSettings& settings, int number, LineWriters out);

}  // namespace vek
#endif  // VEK_EDITS_TAXI_H_
