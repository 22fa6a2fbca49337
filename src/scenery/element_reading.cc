/*
 * Turns the exact 65536ths from `place_fixed` into doubles by dividing by a power of two: 98304
 * becomes 1.5.
 */
#include "scenery/element_reading.h"

#include "scenery/encodings.h"
#include "scenery/record_layouts.h"
#include "scenery/scenery_format.h"

namespace vek {

PlaceValues place_values(const ElementPlace& place, ByteView window) {
  const PlaceFixed fixed = place_fixed(place, window);
  return {static_cast<double>(fixed.north) / 65536.0, static_cast<double>(fixed.east) / 65536.0};
}

}  // namespace vek
