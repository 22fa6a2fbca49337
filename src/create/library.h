// Library objects: a prepared element read from a library object file,
// its placeholders filled from the settings, appended to the scenery.
//
// Library object file (offsets are 0-based, 16-bit values signed
// little-endian):
//   offset   size   meaning
//   0        2      n: the offset of the substitution list
//   2        n - 2  the element, its own length field included
//   n + 3k   1      placeholder code of entry k; 255 ends the list
//   n + 3k+1 2      target offset of entry k (the element starts at 2)
#ifndef VEK_CREATE_LIBRARY_H_
#define VEK_CREATE_LIBRARY_H_

#include <string>

#include "host/channels.h"
#include "common/line_writer.h"
#include "create/placement.h"
#include "scenery/element_outcome.h"
#include "scenery/element_store.h"

namespace vek {

// Reads the library object file `path`, fills the placeholders from
// `placement`, appends the element to type `object_type` (8 outside 1..9)
// and writes the " Executed: " report line. A missing or empty file and an
// unknown placeholder code are stops with their console line; a list
// offset, target offset or list outside the file is a fatal fault
// beginning "Bad library file". The outcome names the element added.
ElementOutcome add_library_object(ElementStore& store, const Placement& placement, Channels& files,
                                  const std::string& path, LineWriter& report);

}  // namespace vek
#endif  // VEK_CREATE_LIBRARY_H_
