// The checks that every element edit makes before it changes an element,
// and the report line of an element skipped as too short.
#ifndef VEK_EDITS_CHECKS_H_
#define VEK_EDITS_CHECKS_H_

#include <string_view>

namespace vek {
struct Run;

// True when element `number` of `type` carries the altered mark at bytes
// 24-26, after writing "  VEK will not alter already altered elements" to
// the console and then to the report file; false, silently, otherwise.
bool check_not_altered(Run& run, int type, int number);

// True when `value` lies in 0..255; otherwise the report file gets
// "Error: value over 255 or under 0 [" value "]" and the result is false.
bool check_byte_value(Run& run, int value);

// True when day, dusk and nite all pass `check_byte_value`; the checks stop
// at the first failure.
bool check_colour_values(Run& run);

// The checks before a colour program goes into element `number` of
// `type`, in order: the number lies in 1..count (silently), the colours pass
// `check_colour_values`, and the element is not altered.
bool may_recolour(Run& run, int type, int number);

// True when the element's `length` reaches `minimum`; otherwise the report
// file gets " Skipped: <class> element  n  is too short for <what>" and
// the result is false.
bool check_long_enough(Run& run, int type, int number, long length, long minimum,
                       std::string_view what);

}  // namespace vek
#endif  // VEK_EDITS_CHECKS_H_
