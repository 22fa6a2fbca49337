#include "edits/taxi.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "edits/checks.h"
#include "edits/colour_edits.h"
#include "scenery/colour_program.h"
#include "scenery/record_layouts.h"

namespace vek {
namespace {

constexpr int kDefaultDots = 8;
constexpr int kMaxDots = 128;
constexpr int kMinCount = 2, kMaxCount = 255;

// The dot count of a segment `dx`, `dy` long with spacing `dots` (1..128):
// the distance rounded, divided by `dots`, plus 1, rounded, then held to
// 2..255. Ties go to the even neighbour.
int dot_count(long long dx, long long dy, int dots) {
  const double distance = round_half_even(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  const double count = round_half_even(distance / dots + 1);
  return static_cast<int>(
      std::clamp(count, static_cast<double>(kMinCount), static_cast<double>(kMaxCount)));
}

// Appends the dotted-line instruction from `from` to `to` (4-byte points,
// x then y) with `count` dots.
void append_dotted_line(Bytes& out, ByteView from, ByteView to, int count) {
  char text[dotted_line::kSize] = {};
  const auto at = [&text](long pos) { return text + (pos - 1); };
  text[0] = to_byte(dotted_line::kOpcode);
  from.copy(at(dotted_line::kStartXPos), 2, 0);
  from.copy(at(dotted_line::kStartYPos), 2, 2);
  to.copy(at(dotted_line::kEndXPos), 2, 0);
  to.copy(at(dotted_line::kEndYPos), 2, 2);
  *at(dotted_line::kCountPos) = to_byte(count);
  out.append(text, sizeof text);
}

// Converts line element `number` (in 1..count), unless a check refuses.
void make_taxiway(ElementStore& store, EditSettings& s, int number, LineWriters lines,
                  ElementOutcome& outcome) {
  if (!may_recolour(store, kLine, number, s, lines, outcome)) return;
  const ByteView old = store.fetch(kLine, number);
  const long old_length = static_cast<long>(old.size());
  if (!check_long_enough(lines.report, kLine, number, old_length, line_element::kTaxiwayMinimum,
                         "a taxiway", outcome)) {
    return;
  }

  Bytes out;
  out.reserve(static_cast<size_t>(line_element::kColourInstructionPos - 1 + kLineProgram.size +
                                  dotted_line::kSize * (old_length / line_element::kPointStep)));
  out.append(old.substr(0, static_cast<size_t>(line_element::kColourInstructionPos - 1)));
  out.append(colour_program(kLineProgram, s.day, s.dusk, s.nite).view());
  ByteView previous = old.substr(line_element::kFirstPointPos - 1, line_element::kPointSize);
  long p = line_element::kSecondPointPos;
  for (;;) {
    const ByteView next = old.substr(static_cast<size_t>(p - 1), line_element::kPointSize);
    const long long dx = static_cast<long long>(get_s16(previous, 1)) - get_s16(next, 1);
    const long long dy = static_cast<long long>(get_s16(previous, 3)) - get_s16(next, 3);
    if (s.dots < 1 || s.dots > kMaxDots) s.dots = kDefaultDots;
    append_dotted_line(out, previous, next, dot_count(dx, dy, s.dots));
    previous = next;
    const int flag = byte_at(old, p + line_element::kPointSize);
    p += line_element::kPointStep;
    // A point that does not lie wholly within the element ends the list.
    if (flag != line_element::kMorePoints || p + line_element::kPointSize - 1 > old_length) break;
  }
  put_u16(out, kLengthPos, static_cast<long>(out.size()));
  store.store(kLine, number, out);
  outcome.changed.push_back(number);

  number_item(lines.report.item(" Executed: taxiway as element type"), kLine).item("  #");
  number_item(lines.report, number).item(" day:");
  write_colours(lines.report, s).end_line();
}

}  // namespace

EditOutcome make_taxiways(ElementStore& store, const EditSettings& settings, LineWriters out) {
  return apply_find_criterion(store, kLine, settings, kTaxiFind,
                              [&](int number, EditSettings& s, ElementOutcome& outcome) {
                                make_taxiway(store, s, number, out, outcome);
                              });
}

}  // namespace vek
