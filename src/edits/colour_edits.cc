#include "edits/colour_edits.h"

#include "common/fault.h"
#include "common/padded_number.h"
#include "edits/checks.h"
#include "run/run.h"
#include "scenery/element_store.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

// The colour instruction follows the kept head, at byte 24.
constexpr long kLineInstruction = 2;     // 18, colour
constexpr long kPolygonInstruction = 5;  // 37, 226, 2, colour, second byte
constexpr long kLineMinimum = kKeptHeadLength + kLineInstruction;
constexpr long kPolygonMinimum = kKeptHeadLength + kPolygonInstruction;

[[noreturn]] void stop_with(Run& run, const char* message) {
  run.console.line(message);
  raise_stop();
}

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

void apply_find_criterion(Run& run, int type, const FindRules& rules,
                          const std::function<void(int number)>& edit) {
  Settings& s = run.settings;
  if (rules.strip_blanks) s.find_option = trim_blanks(s.find_option);
  const ByteView option = s.find_option;
  if (option == "number") {
    edit(s.find_value);
  } else if (option == "range") {
    if (rules.range_refusal != nullptr) stop_with(run, rules.range_refusal);
    const int count = run.store.count(type);
    for (int n = 1; n <= count; ++n) {
      const DirectoryEntry& e = run.store.entry(type, n);
      if (e.range <= s.find_value) continue;
      const size_t colour = static_cast<size_t>(e.colour) % kColourCount;
      s.day = e.colour;
      s.dusk = s.dusk_map[colour];
      s.nite = s.night_map[colour];
      edit(n);
    }
  } else if (option == "color") {
    const int count = run.store.count(type);
    for (int n = 1; n <= count; ++n) {
      if (run.store.entry(type, n).colour == s.find_value) edit(n);
    }
  } else {
    stop_with(run, rules.bad_option);
  }
}

Bytes line_colour_program(int day, int dusk, int nite) {
  return Bytes(kAlteredMarkXX) + bytes_of({35, 12, 0, 140, 2, 4, 0, 18, nite, 11, 17, 0}) +
         bytes_of({35, 12, 0, 140, 2, 2, 0, 18, dusk, 11, 5, 0, 18, day});
}

Bytes polygon_colour_program(int day, int dusk, int nite) {
  return Bytes(kAlteredMarkXX) + bytes_of({35, 15, 0, 140, 2, 4, 0, 37, 226, 2, nite, 0, 11, 23, 0}) +
         bytes_of({35, 15, 0, 140, 2, 2, 0, 37, 226, 2, dusk, 0, 11, 8, 0, 37, 226, 2, day, day});
}

void recolour_lines(Run& run) {
  const FindRules rules{true, "SIZE/RANGE: invalid option for LINE criterion",
                        "No valid option found for line criterion"};
  apply_find_criterion(run, kLine, rules, [&run](int n) { recolour_line(run, n); });
}

void recolour_line(Run& run, int number) {
  if (!may_recolour(run, kLine, number)) return;
  const Bytes old = fetch_element(run, kLine, number);
  if (!check_long_enough(run, kLine, number, static_cast<long>(old.size()), kLineMinimum,
                         "a colour program")) {
    return;
  }
  const Settings& s = run.settings;
  run.channels.report()
      .item("changing line #")
      .item(padded_number(number))
      .item(" to day:")
      .item(padded_number(s.day))
      .item(" dusk:")
      .item(padded_number(s.dusk))
      .item(" nite:")
      .item(padded_number(s.nite))
      .end_line();
  const Bytes program = line_colour_program(s.day, s.dusk, s.nite);
  const Bytes changed = splice(old, program, kLineInstruction);
  run.store.length_delta = static_cast<long>(program.size()) - kLineInstruction;
  store_element(run, kLine, number, changed);
}

void recolour_polygons(Run& run, int type) {
  const FindRules rules{false, nullptr, "No valid option found for find criterion"};
  apply_find_criterion(run, type, rules, [&run, type](int n) { recolour_polygon(run, type, n); });
}

void recolour_polygon(Run& run, int type, int number) {
  if (!may_recolour(run, type, number)) return;
  const Bytes old = fetch_element(run, type, number);
  if (!check_long_enough(run, type, number, static_cast<long>(old.size()), kPolygonMinimum,
                         "a colour program")) {
    return;
  }
  const Settings& s = run.settings;
  const Bytes program = polygon_colour_program(s.day, s.dusk, s.nite);
  const Bytes changed = splice(old, program, kPolygonInstruction);
  run.store.length_delta = static_cast<long>(program.size()) - kPolygonInstruction;
  store_element(run, type, number, changed);
}

}  // namespace vek
