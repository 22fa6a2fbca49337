// The patch and range edits: gates copies of the polygons of one colour,
// and the range of single elements.
#ifndef VEK_EDITS_PATCH_H_
#define VEK_EDITS_PATCH_H_

namespace vek {
struct Run;

// Writes `range` into bytes 8-9 of element `number` of `type`; a number
// outside 1..count does nothing, a type outside 1..9 is "Subscript out of
// range". Nothing is printed.
void set_element_range(Run& run, int type, int number, int range);

}  // namespace vek
#endif  // VEK_EDITS_PATCH_H_
