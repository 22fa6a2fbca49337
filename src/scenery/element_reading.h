// One reading of an element record: whether it carries the altered mark,
// whether the inventory shows it as altered, and where it stands. The
// edits, the loader's inventory, the map and the diff all ask here.
#ifndef VEK_SCENERY_ELEMENT_READING_H_
#define VEK_SCENERY_ELEMENT_READING_H_

#include <cstdint>

#include "common/bytes.h"

namespace vek {

// True when bytes 24-26 of the record itself are the altered mark 11, 5,
// 0. Only the record's own bytes count: a mark cut short by the record's
// end is no mark. What the edits refuse and how a record's fields are
// taken apart.
bool carries_altered_mark(ByteView record);

// True when the inventory line shows the element as altered ("****").
// `window` runs from the element's kind byte on into the bytes after it, as
// the inventory reads it: a mark cut short by the record's end is
// completed by the bytes that follow it in the file.
bool shown_as_altered(ByteView window);

// Where an element's north and east lie.
enum class PlaceSource {
  kTypeCodes,     // the 4-byte codes at the type's own positions
  kRadioHalves,   // VEK's radio elements: the whole parts at bytes 4-5, 6-7
  kPolygonCodes,  // an altered element whose type's codes lie past the mark:
                  // VEK makes such elements only as gates copies of
                  // polygons, whose codes stay where a polygon holds them
};
struct ElementPlace {
  PlaceSource source;
  long north_pos;
  long east_pos;
};

// The place of an element of `type` (1..9), `altered` or not. The mark
// goes in after byte 23, so the type's own positions still hold the place
// when they lie ahead of it.
ElementPlace element_place(int type, bool altered);

struct PlaceValues {
  double north;
  double east;
};
// The north and east that `place` gives in `window` (from the kind byte;
// bytes past its end read as 0).
PlaceValues place_values(const ElementPlace& place, ByteView window);
// The same values in 65536ths, exactly.
struct PlaceFixed {
  int64_t north;
  int64_t east;
};
PlaceFixed place_fixed(const ElementPlace& place, ByteView window);

}  // namespace vek
#endif  // VEK_SCENERY_ELEMENT_READING_H_
