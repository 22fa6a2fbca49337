// A scenery file's bytes read into the picture a map draws.
#ifndef VEK_MAP_PICTURE_READER_H_
#define VEK_MAP_PICTURE_READER_H_

#include <string>

#include "common/bytes.h"
#include "map/map_model.h"

namespace vek {

// Every element of the scenery `file`, read as the inventory of "report"
// reads it: range, north and east at the type's positions, colour byte
// MOD 16. An element with the altered mark, whose inventory line shows
// only "****", takes its place where VEK left it: a radio element's in
// the whole parts at bytes 4-7, an edited element's in the bytes ahead of
// the mark, which the edits keep (a gates copy of a polygon keeps the
// polygon's); and its day colour from the colour program VEK wrote into it.
// A file too short for the header's 34 bytes ends early with "Bad source
// file request..." (a run says so below 50 bytes); a record that does not
// lie within the file is the same fatal fault "Bad scenery file: ..." as
// in a run.
SceneryPicture read_picture(std::string name, ByteView file);

}  // namespace vek
#endif  // VEK_MAP_PICTURE_READER_H_
