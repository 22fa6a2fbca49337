#include "edits/checks.h"

#include <string>

#include "common/padded_number.h"
#include "run/run.h"
#include "scenery/element_store.h"
#include "scenery/scenery_format.h"

namespace vek {

bool check_not_altered(Run& run, int type, int number) {
  const Bytes bytes = fetch_element(run, type, number);
  // Only bytes of the element itself count: a mark cut short is no mark.
  const size_t at = static_cast<size_t>(kAlteredMarkPos - 1);
  if (bytes.size() < at + kAlteredMark.size()) return false;
  if (ByteView(bytes).substr(at, kAlteredMark.size()) != kAlteredMark) return false;
  constexpr const char* kRefusal = "  VEK will not alter already altered elements";
  run.console.line(kRefusal);
  run.channels.report().line(kRefusal);
  return true;
}

bool check_byte_value(Run& run, int value) {
  if (value >= 0 && value <= 255) return true;
  run.channels.report()
      .item("Error: value over 255 or under 0 [")
      .item(padded_number(value))
      .item("]")
      .end_line();
  return false;
}

bool check_colour_values(Run& run) {
  const Settings& s = run.settings;
  return check_byte_value(run, s.day) && check_byte_value(run, s.dusk) &&
         check_byte_value(run, s.nite);
}

bool may_recolour(Run& run, int type, int number) {
  if (number < 1 || number > run.store.count(type)) return false;
  return check_colour_values(run) && !check_not_altered(run, type, number);
}

bool check_long_enough(Run& run, int type, int number, long length, long minimum,
                       std::string_view what) {
  if (length >= minimum) return true;
  run.channels.report()
      .item(" Skipped: ")
      .item(kLayouts[static_cast<size_t>(type)].class_name)
      .item(" element ")
      .item(padded_number(number))
      .item(" is too short for ")
      .item(what)
      .end_line();
  return false;
}

}  // namespace vek
