// The checks that every element edit makes before it changes an element,
// each noting in the edit's outcome why an element was left as it was.
#ifndef VEK_EDITS_CHECKS_H_
#define VEK_EDITS_CHECKS_H_

#include <string_view>

#include "common/line_writer.h"
#include "edits/edit_settings.h"
#include "scenery/element_outcome.h"
#include "scenery/element_store.h"

namespace vek {

// True when `value` lies in 0..255; otherwise the report gets
// "Error: value over 255 or under 0 [" value "]" and the result is false.
bool check_byte_value(LineWriter& report, int value);

// The checks before a colour program goes into element `number` of
// `type`, in order: the number lies in 1..count (silently; else the
// element is not chosen), then day, dusk and nite pass `check_byte_value`
// (stopping at the first that fails), then the element is not refused for
// its altered mark ("  VEK will not alter already altered elements" on the
// console and in the report). A chosen element joins `outcome.selected`;
// one left alone joins `bad_values` or `altered`. Under the range
// criterion dusk and nite come from the colour maps and are named so.
bool may_recolour(const ElementStore& store, int type, int number, const EditSettings& settings,
                  LineWriters out, ElementOutcome& outcome);

// True when the element's `length` reaches `minimum`; otherwise the report
// gets " Skipped: <class> element  n  is too short for <what>", the
// element joins `outcome.too_short` and the result is false.
bool check_long_enough(LineWriter& report, int type, int number, long length, long minimum,
                       std::string_view what, ElementOutcome& outcome);

}  // namespace vek
#endif  // VEK_EDITS_CHECKS_H_
