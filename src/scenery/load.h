// Loading the source scenery: the files of the run are opened, the element
// store is filled and the inventory is written.
#ifndef VEK_SCENERY_LOAD_H_
#define VEK_SCENERY_LOAD_H_

namespace vek {
struct Run;

// The work of "report". Ends the run early when the output names the
// source or the source is missing or under 50 bytes; a malformed source
// is a fatal fault beginning "Bad scenery file".
void load_scenery(Run& run);

}  // namespace vek
#endif  // VEK_SCENERY_LOAD_H_
