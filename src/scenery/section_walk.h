// Walking one section of a scenery file's bytes, record by record.
#ifndef VEK_SCENERY_SECTION_WALK_H_
#define VEK_SCENERY_SECTION_WALK_H_

#include <functional>

#include "common/bytes.h"

namespace vek {

// Called for element `number` (from 1) whose record starts at `position`;
// `window` holds the bytes the loader reads there (the type's window size;
// fields past the end of a short record take the bytes that follow it).
using SectionVisitor = std::function<void(int number, long position, ByteView window)>;

// Walks the section of `type` starting at `start` in `source`, calling
// `visit` for each element in order, and returns the position of its end
// marker. A record that does not lie within the file, or whose length is
// below 1, is a fatal fault beginning "Bad scenery file"; the elements
// before it have been visited.
long walk_section(ByteView source, int type, long start, const SectionVisitor& visit);

}  // namespace vek
#endif  // VEK_SCENERY_SECTION_WALK_H_
