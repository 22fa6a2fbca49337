/*
 * Tells an edit whether it may go on with an element: the public checks return true for yes, the
 * helper refused_as_altered returns true for no. may_recolour stops at its first failure and
 * leaves the length to check_long_enough, which the edit calls next with its own minimum. The
 * store is only read here.
 */
#include "edits/checks.h"

#include "common/padded_number.h"
#include "scenery/element_reading.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

constexpr const char* kAlteredRefusal = "  VEK will not alter already altered elements";

// True when the element carries the altered mark at bytes 24-26, after
// writing the refusal to the console and then to the report.
bool refused_as_altered(const ElementStore& store, int type, int number, LineWriters out) {
  if (!carries_altered_mark(store.fetch(type, number))) return false;
  out.console.line(kAlteredRefusal);
  out.report.line(kAlteredRefusal);
  return true;
}

}  // namespace

bool check_byte_value(LineWriter& report, int value) {
  if (is_byte(value)) return true;
  number_item(report.item("Error: value over 255 or under 0 ["), value).item("]").end_line();
  return false;
}

bool may_recolour(const ElementStore& store, int type, int number, const EditSettings& s,
                  LineWriters out, ElementOutcome& outcome) {
  // Keeps a number that names no element away from the fetch below: with a count of 5, both 0 and
  // 6 end here.
  if (number < 1 || number > store.count(type)) return false;
  // Recorded before the other checks, so a refused element stands in `selected` as well as in
  // `bad_values` or `altered`.
  outcome.selected.push_back(number);
  // The caller must have set outcome.selection by now, as it decides the setting names noted with
  // a bad value.
  const bool from_maps = outcome.selection.kind == Selection::kRangeAbove;
  const BadValue values[] = {{number, s.day, kDaySetting},
                             {number, s.dusk, from_maps ? kDuskMapSetting : kDuskSetting},
                             {number, s.nite, from_maps ? kNightMapSetting : kNiteSetting}};
  for (const BadValue& v : values) {
    if (!check_byte_value(out.report, v.value)) {
      outcome.bad_values.push_back(v);
      return false;
    }
  }
  if (refused_as_altered(store, type, number, out)) {
    outcome.altered.push_back(number);
    return false;
  }
  return true;
}

bool check_long_enough(LineWriter& report, int type, int number, long length, long minimum,
                       std::string_view what, ElementOutcome& outcome) {
  // A length equal to the minimum passes.
  if (length >= minimum) return true;
  report.item(" Skipped: ").item(kLayouts[static_cast<size_t>(type)].class_name).item(" element ");
  number_item(report, number).item(" is too short for ").item(what).end_line();
  outcome.too_short.push_back(number);
  return false;
}

}  // namespace vek
