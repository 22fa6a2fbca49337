// The ILS search: the ILS elements of one frequency among the navaids.
#ifndef VEK_CREATE_ILS_H_
#define VEK_CREATE_ILS_H_

#include "common/bytes.h"
#include "common/line_writer.h"
#include "create/placement.h"
#include "scenery/element_outcome.h"
#include "scenery/element_store.h"

namespace vek {

// Finds every 24-byte navaid of kind 79 whose frequency code is that of
// `frequency`, sets its range to 0, and takes the centre codes and heading
// of the last one found into the outcome's settings; writes " ILS found" or
// " ILS not found" to the report ("Bad file name or number" before
// "report"). A heading code byte outside 0..255 is "Illegal function call".
// The outcome names the ILS found.
PlacementOutcome find_ils(ElementStore& store, const Placement& placement, ByteView frequency,
                          LineWriter& report);

}  // namespace vek
#endif  // VEK_CREATE_ILS_H_
