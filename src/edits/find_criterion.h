// The find criterion that "line", "river", "poly" and "taxi" choose their
// elements by: the option word and the number that "find" stored.
#ifndef VEK_EDITS_FIND_CRITERION_H_
#define VEK_EDITS_FIND_CRITERION_H_

#include <array>
#include <string_view>

#include "common/bytes.h"
#include "edits/edit_settings.h"
#include "scenery/element_outcome.h"
#include "scenery/element_store.h"

namespace vek {

// The option words, compared byte for byte and case-sensitively.
inline constexpr std::string_view kNumberOption = "number";
inline constexpr std::string_view kRangeOption = "range";
inline constexpr std::string_view kColourOption = "color";
inline constexpr std::array<std::string_view, 3> kFindOptions = {kNumberOption, kRangeOption,
                                                                 kColourOption};

// How a command applies the find criterion.
struct FindRules {
  // Blanks at both ends of `find_option` are removed and the stripped text
  // stored back ("line").
  bool strip_blanks = false;
  // The console line of the stop that "range" brings; null when "range"
  // selects by range and sets day, dusk and nite from each element's colour.
  const char* range_refusal = nullptr;
  // The console line of the stop that any other option word brings.
  const char* bad_option = nullptr;

  // Whether `option` chooses elements under these rules, where any other
  // word is a stop.
  bool accepts(ByteView option) const;
};

// The work of an edit on element `number`, with the settings as they stand
// for it (an edit may change them as it works) and the outcome so far: a
// reference to a callable that outlives the call it is passed to, taken
// without a copy.
class ElementEdit {
 public:
  template <typename Work>
  ElementEdit(const Work& work)  // implicit: a lambda passes as it is
      : work_(&work), call_([](const void* w, int number, EditSettings& s, ElementOutcome& o) {
          (*static_cast<const Work*>(w))(number, s, o);
        }) {}
  void operator()(int number, EditSettings& settings, ElementOutcome& outcome) const {
    call_(work_, number, settings, outcome);
  }

 private:
  const void* work_;
  void (*call_)(const void*, int, EditSettings&, ElementOutcome&);
};

// Applies the find criterion of `settings` to the elements of `type`:
// "number" calls `edit` once with `find_value`; "range" and "color" call it
// for every element, in ascending order, whose loaded range exceeds
// `find_value` or whose loaded colour equals it ("range" first sets day,
// dusk and nite from the element's colour). A stop carries the rules'
// messages. The outcome has the type and the selection, what `edit` did to
// each element, and the settings as the edits left them.
EditOutcome apply_find_criterion(const ElementStore& store, int type,
                                 const EditSettings& settings, const FindRules& rules,
                                 ElementEdit edit);

}  // namespace vek
#endif  // VEK_EDITS_FIND_CRITERION_H_
