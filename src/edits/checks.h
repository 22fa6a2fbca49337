// The checks that every element edit makes before it changes an element,
// and the report line of an element skipped as too short.
#ifndef VEK_EDITS_CHECKS_H_
#define VEK_EDITS_CHECKS_H_

#include <string_view>

#include "common/line_writer.h"
#include "edits/edit_settings.h"
#include "scenery/element_store.h"

namespace vek {

// The lines of the checks, for a reader of the run's output.
inline constexpr const char* kAlteredRefusal = "  VEK will not alter already altered elements";
inline constexpr const char* kByteValueError = "Error: value over 255 or under 0 [";
inline constexpr const char* kSkippedTooShort = " Skipped: ";

// True when element `number` of `type` carries the altered mark at bytes
// 24-26, after writing "  VEK will not alter already altered elements" to
// the console and then to the report; false, silently, otherwise.
bool refused_as_altered(const ElementStore& store, int type, int number, LineWriters out);

// True when `value` lies in 0..255; otherwise the report gets
// "Error: value over 255 or under 0 [" value "]" and the result is false.
bool check_byte_value(LineWriter& report, int value);

// True when day, dusk and nite all pass `check_byte_value`; the checks stop
// at the first failure.
bool check_colour_values(const EditSettings& settings, LineWriter& report);

// The checks before a colour program goes into element `number` of
// `type`, in order: the number lies in 1..count (silently), the colours pass
// `check_colour_values`, and the element is not refused as altered.
bool may_recolour(const ElementStore& store, int type, int number, const EditSettings& settings,
                  LineWriters out);

// True when the element's `length` reaches `minimum`; otherwise the report
// gets " Skipped: <class> element  n  is too short for <what>" and the
// result is false.
bool check_long_enough(LineWriter& report, int type, int number, long length, long minimum,
                       std::string_view what);

}  // namespace vek
#endif  // VEK_EDITS_CHECKS_H_
