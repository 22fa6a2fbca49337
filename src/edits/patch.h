// The patch edit: gates copies of the polygons of one colour.
#ifndef VEK_EDITS_PATCH_H_
#define VEK_EDITS_PATCH_H_

#include <string_view>

#include "common/line_writer.h"
#include "common/setting_names.h"
#include "scenery/element_outcome.h"
#include "scenery/element_store.h"

namespace vek {

// "patch": every polygon whose loaded colour is `from` gets a gates copy
// coloured `to` (the altered mark and two "X" before its colour
// instruction, the length field plus 5), added to the gates section; then
// the polygon's range becomes 0. A colour outside 0..255 writes the error
// line of `check_byte_value` and touches nothing; a polygon under 28 bytes
// is skipped with a report line. Nothing else is reported. The outcome
// names the polygons chosen and copied.
ElementOutcome patch_polygons(ElementStore& store, int from, int to, LineWriter& report);

}  // namespace vek
#endif  // VEK_EDITS_PATCH_H_
