#include "scenery/element_reading.h"

#include <array>

#include "scenery/encodings.h"
#include "scenery/record_layouts.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

using Field = std::array<char, kCodeLength>;

// `count` bytes (at most a code's) from `pos` of `window`, zero bytes past
// its end: a view of the window where it holds them all, else of `spare`.
ByteView field_at(ByteView window, long pos, long count, Field& spare) {
  if (pos >= 1 && pos - 1 + count <= static_cast<long>(window.size())) {
    return window.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(count));
  }
  for (long i = 0; i < count; ++i) spare[static_cast<size_t>(i)] = to_byte(byte_at(window, pos + i));
  return ByteView(spare.data(), static_cast<size_t>(count));
}

bool mark_at(ByteView bytes) {
  Field spare;
  return field_at(bytes, kAlteredMarkPos, static_cast<long>(kAlteredMark.size()), spare) ==
         kAlteredMark;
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
  Field north, east;
  if (place.source == PlaceSource::kRadioHalves) {
    return {decode_high_half(field_at(window, place.north_pos, 2, north)),
            decode_high_half(field_at(window, place.east_pos, 2, east))};
  }
  return {decode_coordinate(field_at(window, place.north_pos, kCodeLength, north)),
          decode_coordinate(field_at(window, place.east_pos, kCodeLength, east))};
}

}  // namespace vek
