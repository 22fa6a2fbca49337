// One reading of an element record: whether it carries the altered mark,
// whether the inventory shows it as altered, and where it stands. The
// edits, the loader's inventory, the map and the diff all ask here.
#ifndef VEK_SCENERY_ELEMENT_READING_H_
#define VEK_SCENERY_ELEMENT_READING_H_

#include <cstdint>

#include "common/bytes.h"
#include "scenery/encodings.h"
#include "scenery/record_layouts.h"
#include "scenery/scenery_format.h"

namespace vek {

// True when the inventory line shows the element as altered ("****").
// `window` runs from the element's kind byte on into the bytes after it, as
// the inventory reads it: a mark cut short by the record's end is
// completed by the bytes that follow it in the file.
inline bool shown_as_altered(ByteView window) {
  const auto first = static_cast<size_t>(kAlteredMarkPos - 1);
  if (window.size() >= first + kAlteredMark.size()) {  // all in the window
    return window.substr(first, kAlteredMark.size()) == kAlteredMark;
  }
  return bytes_at(window, kAlteredMarkPos, static_cast<long>(kAlteredMark.size())) == kAlteredMark;
}

// True when bytes 24-26 of the record itself are the altered mark 11, 5,
// 0. Only the record's own bytes count: a mark cut short by the record's
// end is no mark. What the edits refuse and how a record's fields are
// taken apart.
inline bool carries_altered_mark(ByteView record) {
  const long mark_end = kAlteredMarkPos + static_cast<long>(kAlteredMark.size()) - 1;
  return static_cast<long>(record.size()) >= mark_end && shown_as_altered(record);
}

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
inline ElementPlace element_place(int type, bool altered) {
  const TypeLayout& own = kLayouts[static_cast<size_t>(type)];
  if (altered && type == kNavaid) {
    return {PlaceSource::kRadioHalves, radio_head::kNorthPos, radio_head::kEastPos};
  }
  const auto in_kept_head = [](long pos) { return pos + kCodeLength - 1 <= kKeptHeadLength; };
  if (!altered || (in_kept_head(own.north_pos) && in_kept_head(own.east_pos))) {
    return {PlaceSource::kTypeCodes, own.north_pos, own.east_pos};
  }
  const TypeLayout& polygon = kLayouts[kPolygon];
  return {PlaceSource::kPolygonCodes, polygon.north_pos, polygon.east_pos};
}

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
inline PlaceFixed place_fixed(const ElementPlace& place, ByteView window) {
  if (place.source == PlaceSource::kRadioHalves) {
    return {high_half_fixed(get_s16(window, place.north_pos)),
            high_half_fixed(get_s16(window, place.east_pos))};
  }
  return {coordinate_fixed(get_s32(window, place.north_pos)),
          coordinate_fixed(get_s32(window, place.east_pos))};
}

}  // namespace vek
#endif  // VEK_SCENERY_ELEMENT_READING_H_
