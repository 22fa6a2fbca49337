#include "scenery/element_reading.h"

#include "scenery/encodings.h"
#include "scenery/record_layouts.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

bool mark_at(ByteView bytes) {
  const size_t at = static_cast<size_t>(kAlteredMarkPos - 1);
  if (bytes.size() >= at + kAlteredMark.size()) {
    return bytes.substr(at, kAlteredMark.size()) == kAlteredMark;
  }
  return bytes_at(bytes, kAlteredMarkPos, static_cast<long>(kAlteredMark.size())) == kAlteredMark;
}

bool in_kept_head(long pos) { return pos + kCodeLength - 1 <= kKeptHeadLength; }

}  // namespace

bool carries_altered_mark(ByteView record) {
  const long mark_end = kAlteredMarkPos + static_cast<long>(kAlteredMark.size()) - 1;
  return static_cast<long>(record.size()) >= mark_end && mark_at(record);
}

bool shown_as_altered(ByteView window) { return mark_at(window); }

ElementPlace element_place(int type, bool altered) {
  const TypeLayout& own = kLayouts[static_cast<size_t>(type)];
  if (altered && type == kNavaid) {
    return {PlaceSource::kRadioHalves, radio_head::kNorthPos, radio_head::kEastPos};
  }
  if (!altered || (in_kept_head(own.north_pos) && in_kept_head(own.east_pos))) {
    return {PlaceSource::kTypeCodes, own.north_pos, own.east_pos};
  }
  const TypeLayout& polygon = kLayouts[kPolygon];
  return {PlaceSource::kPolygonCodes, polygon.north_pos, polygon.east_pos};
}

PlaceValues place_values(const ElementPlace& place, ByteView window) {
  if (place.source == PlaceSource::kRadioHalves) {
    return {decode_high_half(bytes_at(window, place.north_pos, 2)),
            decode_high_half(bytes_at(window, place.east_pos, 2))};
  }
  return {decode_coordinate(bytes_at(window, place.north_pos, kCodeLength)),
          decode_coordinate(bytes_at(window, place.east_pos, kCodeLength))};
}

}  // namespace vek
