/*
 * Both edits pass a callback to apply_find_criterion and differ in their find rules, minimum
 * length, replaced bytes and colour program. The callback checks first, then splices, and adds the
 * number to `changed` last. It takes the colours from the settings it is handed, not from those
 * given to the edit, because a choice by range sets them anew for each element.
 */
#include "edits/colour_edits.h"

#include "edits/checks.h"
#include "scenery/colour_program.h"
#include "scenery/record_layouts.h"

namespace vek {

// Neither labels the day colour nor ends the line; the caller does both.
LineWriter& write_colours(LineWriter& out, const EditSettings& s) {
  number_item(out, s.day).item(" dusk:");
  number_item(out, s.dusk).item(" nite:");
  return number_item(out, s.nite);
}

EditOutcome recolour_lines(ElementStore& store, const EditSettings& settings, LineWriters out) {
  // The lambda is a temporary that lives until this whole expression ends, which covers each call
  // made through the reference to it.
  return apply_find_criterion(store, kLine, settings, kLineFind, [&](int number, EditSettings& s,
                                                                     ElementOutcome& outcome) {
    if (!may_recolour(store, kLine, number, s, out, outcome)) return;
    const ByteView old = store.fetch(kLine, number);
    // The minimum makes sure that bytes 24-25, which the splice replaces, exist.
    if (!check_long_enough(out.report, kLine, number, static_cast<long>(old.size()),
                           line_element::kColourMinimum, "a colour program", outcome)) {
      return;
    }
    number_item(out.report.item("changing line #"), number).item(" to day:");
    write_colours(out.report, s).end_line();
    store.store_spliced(kLine, number, line_element::kColourInstructionPos,
                        line_element::kColourInstructionSize,
                        colour_program(kLineProgram, s.day, s.dusk, s.nite).view());
    outcome.changed.push_back(number);
  });
}

EditOutcome recolour_polygons(ElementStore& store, const EditSettings& settings, int type,
                              LineWriters out) {
  return apply_find_criterion(store, type, settings, kAreaFind, [&](int number, EditSettings& s,
                                                                    ElementOutcome& outcome) {
    if (!may_recolour(store, type, number, s, out, outcome)) return;
    // A view that owns no bytes: it serves only for the length and is not used once the store has
    // changed.
    const ByteView old = store.fetch(type, number);
    if (!check_long_enough(out.report, type, number, static_cast<long>(old.size()),
                           polygon_element::kMinimum, "a colour program", outcome)) {
      return;
    }
    store.store_spliced(type, number, polygon_element::kColourInstructionPos,
                        polygon_element::kColourInstructionSize,
                        colour_program(kPolygonProgram, s.day, s.dusk, s.nite).view());
    outcome.changed.push_back(number);
  });
}

}  // namespace vek
