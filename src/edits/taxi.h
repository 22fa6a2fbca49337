// The taxiway conversion: line elements become dotted lines, one dotted-line
// instruction per segment, behind the line colour program.
#ifndef VEK_EDITS_TAXI_H_
#define VEK_EDITS_TAXI_H_

#include "common/fault_texts.h"
#include "common/line_writer.h"
#include "edits/edit_settings.h"
#include "edits/find_criterion.h"
#include "scenery/element_outcome.h"
#include "scenery/element_store.h"

namespace vek {

// How "taxi" applies the find criterion.
inline constexpr FindRules kTaxiFind{false, kRangeRefusedForTaxi, kNoTaxiOption};

// "taxi": the find criterion on line elements ("range" is refused with a
// stop); each chosen element becomes a taxiway, reported with
// " Executed: taxiway ...". A failed check leaves an element alone; one
// under 35 bytes (too short for two points) is skipped with a report line.
// A `dots` outside 1..128 becomes 8 and stays 8: the outcome says so.
EditOutcome make_taxiways(ElementStore& store, const EditSettings& settings, LineWriters out);

}  // namespace vek
#endif  // VEK_EDITS_TAXI_H_
