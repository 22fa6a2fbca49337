// The colour edits of lines, rivers and polygons: each selected element
// gets a colour program (night, dusk and day colour) in place of its one
// colour instruction. Also the find criterion that "line", "river", "poly"
// and "taxi" select their elements by.
#ifndef VEK_EDITS_COLOUR_EDITS_H_
#define VEK_EDITS_COLOUR_EDITS_H_

#include <functional>

#include "common/bytes.h"
#include "common/line_writer.h"
#include "edits/edit_settings.h"
#include "scenery/element_store.h"

namespace vek {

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
};

// Applies the find criterion of `settings` to the elements of `type`:
// "number" calls `edit` once with `find_value`; "range" and "color" call it
// for every element, in ascending order, whose loaded range exceeds
// `find_value` or whose loaded colour equals it. The option is compared byte
// for byte and case-sensitively; a stop carries the rules' messages.
void apply_find_criterion(const ElementStore& store, int type, EditSettings& settings,
                          const FindRules& rules, const std::function<void(int number)>& edit);

// Writes the day colour, then " dusk:" and the dusk colour, then " nite:"
// and the night colour, each a padded number.
LineWriter& write_colours(LineWriter& out, const EditSettings& settings);

// "line": the find criterion on line elements, `recolour_line` for each.
void recolour_lines(ElementStore& store, EditSettings& settings, LineWriters out);
// Gives line element `number` the line colour program in place of bytes
// 24-25; a number outside 1..count does nothing, a failed check leaves the
// element alone, an element under 25 bytes is skipped with a report line.
void recolour_line(ElementStore& store, const EditSettings& settings, int number,
                   LineWriters out);

// "river" (type 3) and "poly" (type 2): the find criterion, then
// `recolour_polygon` for each selected element.
void recolour_polygons(ElementStore& store, EditSettings& settings, int type, LineWriters out);
// Gives element `number` of `type` the polygon colour program in place of
// bytes 24-28; as `recolour_line`, with elements under 28 bytes skipped.
void recolour_polygon(ElementStore& store, const EditSettings& settings, int type, int number,
                      LineWriters out);

}  // namespace vek
#endif  // VEK_EDITS_COLOUR_EDITS_H_
