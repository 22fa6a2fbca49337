// The inventory of a loaded scenery: a line per element, a summary per
// element type, and the total.
#ifndef VEK_SCENERY_INVENTORY_H_
#define VEK_SCENERY_INVENTORY_H_

#include "common/bytes.h"
#include "common/line_writer.h"

namespace vek {

// The two lines of the scenery's centre: " East  center: " and " North
// center: ", each value in the "#####.####" field followed by a blank.
void write_centre_lines(LineWriter& out, double east, double north);

// The report line (to a writer of lines of any length) of element `number`
// of `type` whose record starts at
// `position`; `record` runs from there, bytes past its end reading as 0.
// With `diagnose` the " Checkout:" line follows for an element without the
// altered mark.
void write_element_lines(LineWriter& report, int type, int number, long position,
                         ByteView record, bool diagnose);

// The console line and the report block after the section of one type.
void write_type_summary(LineWriter& console, LineWriter& report, ByteView class_name,
                        int count);

void write_total(LineWriter& console, LineWriter& report, long total);

}  // namespace vek
#endif  // VEK_SCENERY_INVENTORY_H_
