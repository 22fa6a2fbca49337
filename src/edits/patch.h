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

// "patch": every polygon whose loaded colour is `patch_from` gets a gates
// copy coloured `patch_to` (the altered mark and two "X" before its colour
// instruction, the length field plus 5), added to the gates section; then
// the polygon's range becomes 0. A colour outside 0..255 writes the error
// line of `check_byte_value` and touches nothing; a polygon under 28 bytes
// is skipped with a report line. Nothing else is reported.
void patch_polygons(Run& run);

}  // namespace vek
#endif  // VEK_EDITS_PATCH_H_
