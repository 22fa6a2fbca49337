// The ILS search: the ILS elements of one frequency among the navaids.
#ifndef VEK_CREATE_ILS_H_
#define VEK_CREATE_ILS_H_

namespace vek {
struct Run;

// Finds every 24-byte navaid of kind 79 whose frequency code is that of
// `ils_id`, sets its range to 0, and takes the centre codes and heading of
// the last one found into the settings; writes " ILS found" or
// " ILS not found" to the report ("Bad file name or number" before
// "report"). A heading code byte outside 0..255 is "Illegal function call".
void find_ils(Run& run);

}  // namespace vek
#endif  // VEK_CREATE_ILS_H_
