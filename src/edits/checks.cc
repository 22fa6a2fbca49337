#include "edits/checks.h"

#include "common/padded_number.h"
#include "scenery/scenery_format.h"

namespace vek {

bool refused_as_altered(const ElementStore& store, int type, int number, LineWriters out) {
  const ByteView bytes = store.fetch(type, number);
  // Only bytes of the element itself count: a mark cut short is no mark.
  const size_t at = static_cast<size_t>(kAlteredMarkPos - 1);
  if (bytes.size() < at + kAlteredMark.size()) return false;
  if (bytes.substr(at, kAlteredMark.size()) != kAlteredMark) return false;
  out.console.line(kAlteredRefusal);
  out.report.line(kAlteredRefusal);
  return true;
}

bool check_byte_value(LineWriter& report, int value) {
  if (value >= 0 && value <= 255) return true;
  report.item(kByteValueError).item(padded_number(value)).item("]").end_line();
  return false;
}

bool check_colour_values(const EditSettings& s, LineWriter& report) {
  return check_byte_value(report, s.day) && check_byte_value(report, s.dusk) &&
         check_byte_value(report, s.nite);
}

bool may_recolour(const ElementStore& store, int type, int number, const EditSettings& settings,
                  LineWriters out) {
  if (number < 1 || number > store.count(type)) return false;
  return check_colour_values(settings, out.report) && !refused_as_altered(store, type, number, out);
}

bool check_long_enough(LineWriter& report, int type, int number, long length, long minimum,
                       std::string_view what) {
  if (length >= minimum) return true;
  report.item(kSkippedTooShort)
      .item(kLayouts[static_cast<size_t>(type)].class_name)
      .item(" element ")
      .item(padded_number(number))
      .item(" is too short for ")
      .item(what)
      .end_line();
  return false;
}

}  // namespace vek
