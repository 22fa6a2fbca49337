/*
 * Scans the store's navaid elements for ILS records on one frequency and takes their position
 * codes and heading into a copy of the given placement. A match does not end the scan: each one
 * has its range set to 0 and is listed in the outcome, and the last one decides the placement.
 */
#include "create/ils.h"

#include "common/rounding.h"
#include "create/radio.h"
#include "scenery/encodings.h"
#include "scenery/record_layouts.h"

namespace vek {

PlacementOutcome find_ils(ElementStore& store, const Placement& given, ByteView frequency,
                          LineWriter& report) {
  const FrequencyBytes code = radio_frequency(frequency);
  const int count = store.count(kNavaid);
  PlacementOutcome result{{}, given, {}};
  Placement& s = result.settings;
  ElementOutcome& outcome = result.elements;
  outcome.type = kNavaid;
  outcome.selection = {Selection::kFrequency, 0, Bytes(frequency)};
  for (int i = 1; i <= count; ++i) {
    const ByteView e = store.fetch(kNavaid, i);
    if (static_cast<long>(e.size()) != navaid_element::kIlsLength ||
        byte_at(e, kByte10Pos) != navaid_element::kIlsKind ||
        byte_at(e, navaid_element::kFrequencyPos) != code.low ||
        byte_at(e, navaid_element::kFrequencyPos + 1) != code.high) {
      continue;
    }
    // The element holds thirds of a degree: 100 gives 33 and 101 gives 34, before the turn by
    // fsnorth.
    const long degrees = nearest16(get_s16(e, navaid_element::kIlsHeadingPos) / 3.0);
    const int heading = turned_by_fsnorth(s.fsnorth, degrees);
    const Bytes heading_code = angle_code(heading);
    s.east_code = bytes_at(e, kLayouts[kNavaid].east_pos, kCodeLength);
    s.north_code = bytes_at(e, kLayouts[kNavaid].north_pos, kCodeLength);
    s.heading = heading;
    s.heading_code = heading_code;
    store.set_element_range(kNavaid, i, 0);
    outcome.selected.push_back(i);
    outcome.changed.push_back(i);
  }
  report.line(outcome.selected.empty() ? " ILS not found" : " ILS found");
  // Without a match the settings still equal the given ones, so nothing is listed; nor is a value
  // that the ILS merely repeats.
  if (s.north_code != given.north_code) result.changed.push_back(kNorthSetting);
  if (s.east_code != given.east_code) result.changed.push_back(kEastSetting);
  if (s.heading != given.heading || s.heading_code != given.heading_code) {
    result.changed.push_back(kHeadingSetting);
  }
  return result;
}

}  // namespace vek
