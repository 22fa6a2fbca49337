// What the map's page tells of an element beyond its inventory line, in
// the words of --diff and --list: the changes of a changed element and
// what a station holds.
#ifndef VEK_APP_MAP_NOTES_H_
#define VEK_APP_MAP_NOTES_H_

#include "common/bytes.h"
#include "map/map_model.h"

namespace vek {

// Fills the station of each element of `picture`, read from its `file`.
void add_station_notes(SceneryPicture& picture, ByteView file);

// Fills the changes of each element of `after` that --diff finds changed
// against `before`, and the stations of both.
void add_run_notes(SceneryPicture& before, ByteView before_file, SceneryPicture& after,
                   ByteView after_file);

}  // namespace vek
#endif  // VEK_APP_MAP_NOTES_H_
