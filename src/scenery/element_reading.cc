#include "scenery/element_reading.h"

#include "scenery/encodings.h"
#include "scenery/record_layouts.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

bool mark_at(ByteView bytes) {
  const auto first = static_cast<size_t>(kAlteredMarkPos - 1);
  if (bytes.size() >= first + kAlteredMark.size()) {  // all in `bytes`
    return bytes.substr(first, kAlteredMark.size()) == kAlteredMark;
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

PlaceFixed place_fixed(const ElementPlace& place, ByteView window) {
  if (place.source == PlaceSource::kRadioHalves) {
    return {high_half_fixed(get_s16(window, place.north_pos)),
            high_half_fixed(get_s16(window, place.east_pos))};
  }
  return {coordinate_fixed(get_s32(window, place.north_pos)),
          coordinate_fixed(get_s32(window, place.east_pos))};
}

PlaceValues place_values(const ElementPlace& place, ByteView window) {
  const PlaceFixed fixed = place_fixed(place, window);
  return {static_cast<double>(fixed.north) / 65536.0, static_cast<double>(fixed.east) / 65536.0};
}

}  // namespace vek
