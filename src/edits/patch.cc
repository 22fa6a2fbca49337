#include "edits/patch.h"

#include "common/fault.h"
#include "run/run.h"
#include "scenery/element_store.h"

namespace vek {

void set_element_range(Run& run, int type, int number, int range) {
  if (type < 1 || type > kTypeCount) raise_fatal(kSubscriptOutOfRange);
  if (number < 1 || number > run.store.count(type)) return;
  Bytes bytes = fetch_element(run, type, number);
  if (bytes.size() < static_cast<size_t>(kRangePos + 1)) bytes.resize(kRangePos + 1, '\0');
  put_u16(bytes, kRangePos, range);
  run.store.length_delta = 0;
  store_element(run, type, number, bytes);
}

}  // namespace vek
