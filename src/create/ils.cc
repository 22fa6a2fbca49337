#include "create/ils.h"

#include "common/rounding.h"
#include "create/radio.h"
#include "edits/patch.h"
#include "run/run.h"
#include "scenery/element_store.h"
#include "scenery/encodings.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

constexpr long kIlsLength = 24;
constexpr int kIlsKind = 79;  // "O"
constexpr long kFrequencyPos = 11;
constexpr long kHeadingPos = 21;

}  // namespace

void find_ils(Run& run) {
  Settings& s = run.settings;
  const FrequencyBytes code = radio_frequency(s.ils_id);
  const int count = run.store.count(kNavaid);
  bool found = false;
  for (int i = 1; i <= count; ++i) {
    const Bytes e = fetch_element(run, kNavaid, i);
    if (static_cast<long>(e.size()) != kIlsLength || byte_at(e, kByte10Pos) != kIlsKind ||
        byte_at(e, kFrequencyPos) != code.low || byte_at(e, kFrequencyPos + 1) != code.high) {
      continue;
    }
    const long degrees = nearest16(get_s16(e, kHeadingPos) / 3.0);
    const int heading = turned_by_fsnorth(s, degrees);
    const Bytes heading_code = angle_code(heading);
    s.east_code = bytes_at(e, kLayouts[kNavaid].east_pos, kCodeLength);
    s.north_code = bytes_at(e, kLayouts[kNavaid].north_pos, kCodeLength);
    s.heading = heading;
    s.heading_code = heading_code;
    found = true;
    set_element_range(run, kNavaid, i, 0);
  }
  run.channels.report().line(found ? " ILS found" : " ILS not found");
}

}  // namespace vek
