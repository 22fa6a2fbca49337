#include "edits/patch.h"

#include "edits/checks.h"
#include "scenery/record_layouts.h"

namespace vek {

void patch_polygons(ElementStore& store, int from, int to, LineWriter& report) {
  constexpr long kColourPos = kLayouts[kPolygon].colour_pos;
  if (!check_byte_value(report, from)) return;
  if (!check_byte_value(report, to)) return;
  const int count = store.count(kPolygon);
  for (int n = 1; n <= count; ++n) {
    if (store.entry(kPolygon, n).colour != from) continue;
    Bytes polygon(store.fetch(kPolygon, n));
    if (!check_long_enough(report, kPolygon, n, static_cast<long>(polygon.size()),
                           polygon_element::kMinimum, "a gates copy")) {
      continue;
    }
    polygon[static_cast<size_t>(kColourPos - 1)] = to_byte(to);
    Bytes copy =
        polygon.substr(0, kKeptHeadLength) + Bytes(kAlteredMarkXX) + polygon.substr(kKeptHeadLength);
    put_u16(copy, kLengthPos,
            get_s16(polygon, kLengthPos) + static_cast<long>(kAlteredMarkXX.size()));
    store.add(kGates, copy);
    store.set_element_range(kPolygon, n, 0);
  }
}

}  // namespace vek
