#include "edits/colour_edits.h"

#include "common/fault.h"
#include "common/padded_number.h"
#include "edits/checks.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

// The colour instruction follows the kept head, at byte 24.
constexpr long kLineInstruction = 2;     // 18, colour
constexpr long kPolygonInstruction = 5;  // 37, 226, 2, colour, second byte
constexpr long kLineMinimum = kKeptHeadLength + kLineInstruction;
constexpr long kPolygonMinimum = kKeptHeadLength + kPolygonInstruction;

// The element with its colour instruction (`dropped` bytes from byte 24)
// replaced by `program`, and the new length in bytes 2-3.
Bytes splice(ByteView old, ByteView program, long dropped) {
  Bytes out(old.substr(0, kKeptHeadLength));
  out += program;
  out += old.substr(static_cast<size_t>(kKeptHeadLength + dropped));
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

Bytes line_colour_program(int day, int dusk, int nite) {
  return Bytes(kAlteredMarkXX) + bytes_of({35, 12, 0, 140, 2, 4, 0, 18, nite, 11, 17, 0}) +
         bytes_of({35, 12, 0, 140, 2, 2, 0, 18, dusk, 11, 5, 0, 18, day});
}

Bytes polygon_colour_program(int day, int dusk, int nite) {
  return Bytes(kAlteredMarkXX) + bytes_of({35, 15, 0, 140, 2, 4, 0, 37, 226, 2, nite, 0, 11, 23, 0}) +
         bytes_of({35, 15, 0, 140, 2, 2, 0, 37, 226, 2, dusk, 0, 11, 8, 0, 37, 226, 2, day, day});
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
  if (!check_long_enough(out.report, kLine, number, static_cast<long>(old.size()), kLineMinimum,
                         "a colour program")) {
    return;
  }
  out.report.item("changing line #").item(padded_number(number)).item(" to day:");
  write_colours(out.report, s).end_line();
  store.store(kLine, number, splice(old, line_colour_program(s.day, s.dusk, s.nite), kLineInstruction));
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
  if (!check_long_enough(out.report, type, number, static_cast<long>(old.size()), kPolygonMinimum,
                         "a colour program")) {
    return;
  }
  store.store(type, number,
              splice(old, polygon_colour_program(s.day, s.dusk, s.nite), kPolygonInstruction));
}

}  // namespace vek
