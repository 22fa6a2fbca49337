#include "edits/patch.h"

#include "common/fault.h"
#include "run/run.h"
#include "scenery/element_store.h"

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

}  // namespace vek
