#include "edits/taxi.h"

#include <algorithm>
#include <cmath>

#include "common/padded_number.h"
#include "common/rounding.h"
#include "edits/checks.h"
#include "edits/colour_edits.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

// Line element as the conversion reads it: the first point at 27-30, the
// second at 32-35, and after each point but the first a byte that is "A"
// while another point follows.
constexpr long kFirstPointPos = 27;
constexpr long kSecondPointPos = 32;
constexpr long kPointLength = 4;
constexpr long kPointStep = 5;
constexpr int kMorePoints = 65;
constexpr long kTaxiMinimum = kSecondPointPos + kPointLength - 1;

constexpr int kDottedLine = 42;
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

}  // namespace

void make_taxiways(ElementStore& store, EditSettings& settings, LineWriters out) {
  const FindRules rules{false, "SIZE/RANGE: invalid option for TAXI criterion",
                        "No valid option found for taxi criterion"};
  apply_find_criterion(store, kLine, settings, rules,
                       [&](int n) { make_taxiway(store, settings, n, out); });
}

void make_taxiway(ElementStore& store, EditSettings& s, int number, LineWriters lines) {
  if (!may_recolour(store, kLine, number, s, lines)) return;
  const ByteView old = store.fetch(kLine, number);
  const long old_length = static_cast<long>(old.size());
  if (!check_long_enough(lines.report, kLine, number, old_length, kTaxiMinimum, "a taxiway")) {
    return;
  }

  Bytes out = Bytes(old.substr(0, kKeptHeadLength)) + line_colour_program(s.day, s.dusk, s.nite);
  ByteView previous = old.substr(kFirstPointPos - 1, kPointLength);
  long p = kSecondPointPos;
  for (;;) {
    const ByteView next = old.substr(static_cast<size_t>(p - 1), kPointLength);
    out += to_byte(kDottedLine);
    out += previous.substr(0, 2);
    out += Bytes(2, '\0');
    out += previous.substr(2, 2);
    out += next.substr(0, 2);
    out += Bytes(2, '\0');
    out += next.substr(2, 2);
    const long long dx = static_cast<long long>(get_s16(previous, 1)) - get_s16(next, 1);
    const long long dy = static_cast<long long>(get_s16(previous, 3)) - get_s16(next, 3);
    if (s.dots < 1 || s.dots > kMaxDots) s.dots = kDefaultDots;
    out += to_byte(dot_count(dx, dy, s.dots));
    previous = next;
    const int flag = byte_at(old, p + kPointLength);
    p += kPointStep;
    // A point that does not lie wholly within the element ends the list.
    if (flag != kMorePoints || p + kPointLength - 1 > old_length) break;
  }
  put_u16(out, kLengthPos, static_cast<long>(out.size()));
  store.store(kLine, number, out);

  lines.report
      .item(" Executed: taxiway as element type")
      .item(padded_number(kLine))
      .item("  #")
      .item(padded_number(number))
      .item(" day:");
  write_colours(lines.report, s).end_line();
}

}  // namespace vek
