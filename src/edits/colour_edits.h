// The colour edits of lines, rivers and polygons: each selected element
// gets a colour program (night, dusk and day colour) in place of its one
// colour instruction.
#ifndef VEK_EDITS_COLOUR_EDITS_H_
#define VEK_EDITS_COLOUR_EDITS_H_

#include "common/fault_texts.h"
#include "common/line_writer.h"
#include "edits/edit_settings.h"
#include "edits/find_criterion.h"
#include "scenery/element_outcome.h"
#include "scenery/element_store.h"

namespace vek {

// How "line" and how "river" and "poly" apply the find criterion.
inline constexpr FindRules kLineFind{true, kRangeRefusedForLine, kNoLineOption};
inline constexpr FindRules kAreaFind{false, nullptr, kNoFindOption};

// Writes the day colour, then " dusk:" and the dusk colour, then " nite:"
// and the night colour, each a padded number.
LineWriter& write_colours(LineWriter& out, const EditSettings& settings);

// "line": the find criterion on line elements; each chosen element gets
// the line colour program in place of bytes 24-25 and the report line
// "changing line #". A failed check leaves an element alone; one under 25
// bytes is skipped with a report line.
EditOutcome recolour_lines(ElementStore& store, const EditSettings& settings, LineWriters out);

// "river" (type 3) and "poly" (type 2): the find criterion; each chosen
// element gets the polygon colour program in place of bytes 24-28, as
// "line" does, with elements under 28 bytes skipped. Nothing is reported
// of an element changed.
EditOutcome recolour_polygons(ElementStore& store, const EditSettings& settings, int type,
                              LineWriters out);

}  // namespace vek
#endif  // VEK_EDITS_COLOUR_EDITS_H_
