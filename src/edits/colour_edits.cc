#include "edits/colour_edits.h"

#include "common/fault.h"
#include "common/padded_number.h"
#include "edits/checks.h"
#include "scenery/colour_program.h"
#include "scenery/record_layouts.h"

namespace vek {
namespace {

// The element with its colour instruction (`size` bytes from `pos`)
// replaced by `program`, and the new length in bytes 2-3.
Bytes splice(ByteView old, ByteView program, long pos, long size) {
  Bytes out(old.substr(0, static_cast<size_t>(pos - 1)));
  out += program;
  out += old.substr(static_cast<size_t>(pos - 1 + size));
  put_u16(out, kLengthPos, static_cast<long>(out.size()));
  return out;
}

}  // namespace

void apply_find_criterion(const ElementStore& store, int type, EditSettings& s,
                          const FindRules& rules, const std::function<void(int number)>& edit) {
  if (rules.strip_blanks) s.find_option = trim_blanks(s.find_option);
  const ByteView option = s.find_option;
  if (option == "number") {
    edit(s.find_value);
  } else if (option == "range") {
    if (rules.range_refusal != nullptr) raise_stop(rules.range_refusal);
    const int count = store.count(type);
    for (int n = 1; n <= count; ++n) {
      const DirectoryEntry& e = store.entry(type, n);
      if (e.range <= s.find_value) continue;
      const size_t colour = static_cast<size_t>(e.colour) % kColourCount;
      s.day = e.colour;
      s.dusk = s.dusk_map[colour];
      s.nite = s.night_map[colour];
      edit(n);
    }
  } else if (option == "color") {
    const int count = store.count(type);
    for (int n = 1; n <= count; ++n) {
      if (store.entry(type, n).colour == s.find_value) edit(n);
    }
  } else {
    raise_stop(rules.bad_option);
  }
}

LineWriter& write_colours(LineWriter& out, const EditSettings& s) {
  return out.item(padded_number(s.day))
      .item(" dusk:")
      .item(padded_number(s.dusk))
      .item(" nite:")
      .item(padded_number(s.nite));
}

void recolour_lines(ElementStore& store, EditSettings& settings, LineWriters out) {
  const FindRules rules{true, "SIZE/RANGE: invalid option for LINE criterion",
                        "No valid option found for line criterion"};
  apply_find_criterion(store, kLine, settings, rules,
                       [&](int n) { recolour_line(store, settings, n, out); });
}

void recolour_line(ElementStore& store, const EditSettings& s, int number, LineWriters out) {
  if (!may_recolour(store, kLine, number, s, out)) return;
  const ByteView old = store.fetch(kLine, number);
  if (!check_long_enough(out.report, kLine, number, static_cast<long>(old.size()),
                         line_element::kColourMinimum, "a colour program")) {
    return;
  }
  out.report.item("changing line #").item(padded_number(number)).item(" to day:");
  write_colours(out.report, s).end_line();
  store.store(kLine, number,
              splice(old, colour_program(kLineProgram, s.day, s.dusk, s.nite),
                     line_element::kColourInstructionPos, line_element::kColourInstructionSize));
}

void recolour_polygons(ElementStore& store, EditSettings& settings, int type, LineWriters out) {
  const FindRules rules{false, nullptr, "No valid option found for find criterion"};
  apply_find_criterion(store, type, settings, rules,
                       [&](int n) { recolour_polygon(store, settings, type, n, out); });
}

void recolour_polygon(ElementStore& store, const EditSettings& s, int type, int number,
                      LineWriters out) {
  if (!may_recolour(store, type, number, s, out)) return;
  const ByteView old = store.fetch(type, number);
  if (!check_long_enough(out.report, type, number, static_cast<long>(old.size()),
                         polygon_element::kMinimum, "a colour program")) {
    return;
  }
  store.store(
      type, number,
      splice(old, colour_program(kPolygonProgram, s.day, s.dusk, s.nite),
             polygon_element::kColourInstructionPos, polygon_element::kColourInstructionSize));
}

}  // namespace vek
