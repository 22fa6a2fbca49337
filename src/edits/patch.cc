#include "edits/patch.h"

#include "common/fault.h"
#include "edits/checks.h"
#include "run/run.h"
#include "scenery/element_store.h"
#include "scenery/scenery_format.h"

namespace vek {

void set_element_range(Run& run, int type, int number, int range) {
  if (type < 1 || type > kTypeCount) raise_fatal(kSubscriptOutOfRange);
  if (number < 1 || number > run.store.count(type)) return;
  Bytes bytes = fetch_element(run, type, number);
  // A record too short for the range field keeps its length: only the
  // bytes of the field that lie inside it are written.
  const Bytes field = u16_bytes(range);
  for (size_t i = 0; i < field.size(); ++i) {
    const size_t at = static_cast<size_t>(kRangePos - 1) + i;
    if (at < bytes.size()) bytes[at] = field[i];
  }
  run.store.length_delta = 0;
  store_element(run, type, number, bytes);
}

void patch_polygons(Run& run) {
  constexpr long kColourPos = kLayouts[kPolygon].colour_pos;
  constexpr long kPolygonMinimum = 28;  // the whole colour instruction, 24-28
  const Settings& s = run.settings;
  if (!check_byte_value(run, s.patch_from)) return;
  if (!check_byte_value(run, s.patch_to)) return;
  const int count = run.store.count(kPolygon);
  for (int n = 1; n <= count; ++n) {
    if (run.store.entry(kPolygon, n).colour != s.patch_from) continue;
    Bytes polygon = fetch_element(run, kPolygon, n);
    if (!check_long_enough(run, kPolygon, n, static_cast<long>(polygon.size()), kPolygonMinimum,
                           "a gates copy")) {
      continue;
    }
    polygon[static_cast<size_t>(kColourPos - 1)] = to_byte(s.patch_to);
    Bytes copy =
        polygon.substr(0, kKeptHeadLength) + Bytes(kAlteredMarkXX) + polygon.substr(kKeptHeadLength);
    put_u16(copy, kLengthPos,
            get_s16(polygon, kLengthPos) + static_cast<long>(kAlteredMarkXX.size()));
    add_element(run, kGates, copy);
    set_element_range(run, kPolygon, n, 0);
  }
}

}  // namespace vek
