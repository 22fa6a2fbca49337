/*
 * Checks both colours before it touches the store, then builds each gates copy in memory:
 * recolour, insert the mark, correct the length, add. The polygon count stays valid during the
 * loop because the copies go into another section.
 */
#include "edits/patch.h"

#include "edits/checks.h"
#include "scenery/record_layouts.h"

namespace vek {

ElementOutcome patch_polygons(ElementStore& store, int from, int to, LineWriter& report) {
  constexpr long kColourPos = kLayouts[kPolygon].colour_pos;
  ElementOutcome outcome;
  outcome.type = kPolygon;
  outcome.selection = {Selection::kColour, from, {}};
  // Number 0 stands for no element, as elements count from 1.
  for (const BadValue& v :
       {BadValue{0, from, kPatchFromSetting}, BadValue{0, to, kPatchToSetting}}) {
    if (!check_byte_value(report, v.value)) {
      outcome.bad_values.push_back(v);
      return outcome;
    }
  }
  const int count = store.count(kPolygon);
  for (int n = 1; n <= count; ++n) {
    if (store.entry(kPolygon, n).colour != from) continue;
    outcome.selected.push_back(n);
    // An owned copy, so the new colour does not reach the stored polygon.
    Bytes polygon(store.fetch(kPolygon, n));
    if (!check_long_enough(report, kPolygon, n, static_cast<long>(polygon.size()),
                           polygon_element::kMinimum, "a gates copy", outcome)) {
      continue;
    }
    polygon[static_cast<size_t>(kColourPos - 1)] = to_byte(to);
    Bytes copy =
        polygon.substr(0, kKeptHeadLength) + Bytes(kAlteredMarkXX) + polygon.substr(kKeptHeadLength);
    // Derived from the old length field, not from copy.size(): 40 becomes 45.
    put_u16(copy, kLengthPos,
            get_s16(polygon, kLengthPos) + static_cast<long>(kAlteredMarkXX.size()));
    store.add(kGates, copy);
    // The copy was built before this and keeps the former range.
    store.set_element_range(kPolygon, n, 0);
    outcome.changed.push_back(n);
  }
  return outcome;
}

}  // namespace vek
