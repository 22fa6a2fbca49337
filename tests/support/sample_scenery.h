// A small valid scenery with elements of every type and a library object
// file, for the fault tests and the fuzz targets: enough for every command
// of a run to find something to work on.
#ifndef VEK_TESTS_SUPPORT_SAMPLE_SCENERY_H_
#define VEK_TESTS_SUPPORT_SAMPLE_SCENERY_H_

#include "common/bytes.h"

namespace vek {

// Polygons and rivers of colours 1 and 4, lines, a road, an ILS of 109.50
// among the navaids, a runway, a mountain, gates and a building.
Bytes sample_scenery();

// A library object file: a 40-byte gates element followed by placeholders
// for the centre, the heading, the scale and custom value 1.
Bytes sample_library_object();

// A command file that uses every command on the files "SRC.BGL" and
// "OBJ.LIB", writing "OUT.BGL"; with `save_twice`, a "save" is followed by
// more edits and a second "save".
Bytes every_command_file(bool save_twice = false);

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_SAMPLE_SCENERY_H_
