/*
 * Adds station lines and change lists to pictures that are already read, by parsing the same file
 * bytes again as listings. Elements of the two forms are matched by type and number, and one
 * without a partner is passed over.
 */
#include "app/map_notes.h"

#include <map>
#include <utility>

#include "diff/listing.h"
#include "diff/scenery_diff.h"
#include "diff/scenery_list.h"

namespace vek {
namespace {

using ElementIndex = std::map<std::pair<int, int>, MapElement*>;

ElementIndex index_of(SceneryPicture& picture) {
  ElementIndex index;
  // The pointers lead into the picture's own elements, so these must not be moved while the index
  // is in use. If two share a type and number, the later one is kept.
  for (MapElement& e : picture.elements) index[{e.type, e.number}] = &e;
  return index;
}

void add_stations(const Listing& listing, SceneryPicture& picture) {
  ElementIndex index = index_of(picture);
  for (const ListedElement& e : listing.elements) {
    const auto found = index.find({e.type, e.number});
    if (found != index.end()) found->second->station = station_line(e);
  }
}

}  // namespace

void add_station_notes(SceneryPicture& picture, ByteView file) {
  add_stations(read_listing(file), picture);
}

void add_run_notes(SceneryPicture& before, ByteView before_file, SceneryPicture& after,
                   ByteView after_file) {
  const Listing earlier = read_listing(before_file), later = read_listing(after_file);
  add_stations(earlier, before);
  add_stations(later, after);
  ElementIndex index = index_of(after);
  for (const ElementDifference& d : diff_sceneries(earlier, later).elements) {
    // Other states are skipped before d.after is read.
    if (d.state != PairState::kChanged) continue;
    const auto found = index.find({d.after->type, d.after->number});
    if (found != index.end()) found->second->changes = change_items(d.changes);
  }
}

}  // namespace vek
