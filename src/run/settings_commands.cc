/*
 * Turns the argument text of one command into values kept in `r.settings`, from where later
 * commands read them. Whole numbers pass through `nearest` and reals through `number`, while names
 * and frequencies are stored as text. A position is held twice, as a number and as its code, and
 * whatever changes one writes the other too. Some commands build on earlier ones, so their order
 * in the command file matters: `relative` moves the centre in force at that moment.
 */
#include "run/settings_commands.h"

#include <cmath>

#include "common/fault.h"
#include "common/file_names.h"
#include "common/setting_names.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "run/hints.h"
#include "run/run.h"
#include "scenery/encodings.h"

namespace vek::setting {
namespace {

// The factors as the 32-bit reals they were, widened.
constexpr double kPi314 = 3.1400001049041748;
constexpr double kZFactor = 1.0329999923706055;

double number(ByteView text) { return read_number(text); }
int nearest(ByteView text) { return nearest16(read_number(text)); }

Bytes text_or_blank(ByteView text) { return text.empty() ? Bytes(" ") : Bytes(text); }

// Adding 360 before the remainder brings small negative angles into 0..359: -10 gives 350, and 370
// gives 10. This holds for angles from -360 up.
Bytes pitch_or_bank(ByteView text) {
  const long p = nearest(text);
  return angle_code((p + 360) % 360);
}

}  // namespace

void outdir(Run& r, const Arguments& a) { r.settings.outdir = a[0]; }
void indir(Run& r, const Arguments& a) { r.settings.indir = a[0]; }
void libdir(Run& r, const Arguments& a) { r.settings.libdir = a[0]; }
// The setting is stored first, because `name_file` is handed the stored value and not the
// argument.
void output(Run& r, const Arguments& a) {
  r.settings.output = a[0];
  name_file(r, r.settings.output, "output", {kOutputSetting});
}
void input(Run& r, const Arguments& a) {
  r.settings.input = a[0];
  r.settings.report_name = report_name(r.base_name);
}

// Copies the source's codes along with its numbers instead of encoding the numbers again, so the
// centre keeps exactly the codes the source had.
void center(Run& r, const Arguments&) {
  Placement& s = r.settings.place;
  s.north_code = s.source_north_code;
  s.north = s.source_north;
  s.east_code = s.source_east_code;
  s.east = s.source_east;
}

// The number is kept beside the code because a later `relative` adds to the number and encodes the
// sum.
void north(Run& r, const Arguments& a) {
  r.settings.place.north = number(a[0]);
  r.settings.place.north_code = encode_coordinate(r.settings.place.north);
}

void east(Run& r, const Arguments& a) {
  r.settings.place.east = number(a[0]);
  r.settings.place.east_code = encode_coordinate(r.settings.place.east);
}

// The bearing is turned by fsnorth first, then split into an east part by sine and a north part by
// cosine. A turned bearing of 90 with distance 10 adds almost 10 to east and almost nothing to
// north.
void relative(Run& r, const Arguments& a) {
  const int b = nearest(a[0]);
  const double d = number(a[1]);
  Placement& s = r.settings.place;
  const int bearing = turned_by_fsnorth(s.fsnorth, b);
  const double angle = static_cast<double>(bearing) * kPi314 / 180.0;
  s.east = s.east + std::sin(angle) * d;
  s.east_code = encode_coordinate(s.east);
  s.north = s.north + std::cos(angle) * d;
  s.north_code = encode_coordinate(s.north);
}

// The division by 3 comes before both the storing and the encoding, so number and code agree: 300
// is kept as 100.
void alt(Run& r, const Arguments& a) {
  r.settings.place.alt = number(a[0]) / 3.0;
  r.settings.place.alt_code = encode_coordinate(r.settings.place.alt);
}

void object_type(Run& r, const Arguments& a) { r.settings.place.object_type = nearest(a[0]); }
void diagnose(Run& r, const Arguments&) { r.settings.diagnose = true; }

void custom(Run& r, const Arguments& a) {
  // The value is there only when the index lies in 1..kCustomSettable.
  if (a.size() < 2) return;
  // The index is used without a shift, so value 1 goes to entry 1. The argument count tested above
  // is what keeps the index in range here.
  r.settings.place.custom_values[static_cast<size_t>(nearest(a[0]))] = to_single(number(a[1]));
}

// Overwrites every entry of both maps, so entries that `map` set earlier are lost; a `map` after
// it changes single colours again.
void mapcheck(Run& r, const Arguments& a) {
  const int dusk = nearest(a[0]);
  const int night = nearest(a[1]);
  r.settings.edit.dusk_map.fill(dusk);
  r.settings.edit.night_map.fill(night);
}

void map(Run& r, const Arguments& a) {
  const int c = nearest(a[0]);
  const int dusk = nearest(a[1]);
  const int night = nearest(a[2]);
  r.settings.edit.day = c;
  // The colour is about to index both maps, so it is checked before either is written. The day
  // colour has been set by then, even when the check fails.
  if (c < 0 || c >= kColourCount) raise_fatal(kSubscriptOutOfRange);
  r.settings.edit.dusk_map[static_cast<size_t>(c)] = dusk;
  r.settings.edit.night_map[static_cast<size_t>(c)] = night;
}

void find(Run& r, const Arguments& a) {
  r.settings.edit.find_option = a[0];
  r.settings.edit.find_value = nearest(a[1]);
}

// Shares the day colour with `map`, so the later of the two commands decides it; the dusk and
// night maps stay as they are.
void color(Run& r, const Arguments& a) {
  const int day = nearest(a[0]);
  const int dusk = nearest(a[1]);
  const int nite = nearest(a[2]);
  r.settings.edit.day = day;
  r.settings.edit.dusk = dusk;
  r.settings.edit.nite = nite;
}

void dots(Run& r, const Arguments& a) { r.settings.edit.dots = nearest(a[0]); }
void scale(Run& r, const Arguments& a) { r.settings.place.scale = nearest(a[0]); }
void x(Run& r, const Arguments& a) { r.settings.place.x_code = u16_bytes(nearest(a[0])); }
void y(Run& r, const Arguments& a) { r.settings.place.y_code = u16_bytes(nearest(a[0])); }
void z(Run& r, const Arguments& a) {
  // The factor is applied before rounding: 10.4 becomes about 10.74 and then 11, where rounding
  // first would end at 10.
  r.settings.place.z_code = u16_bytes(nearest16(number(a[0]) * kZFactor));
}
void ground(Run& r, const Arguments& a) { r.settings.place.ground = nearest(a[0]); }
// Stores the value only. `heading` and `relative` read it when they run, so a change here does not
// turn a heading or centre already set.
void fsnorth(Run& r, const Arguments& a) { r.settings.place.fsnorth = nearest(a[0]); }

void heading(Run& r, const Arguments& a) {
  const long h = nearest(a[0]);
  Placement& s = r.settings.place;
  // A negative heading takes its own formula: with fsnorth 10 and heading -90, 540 - 10 + 90 is
  // 620, which leaves 260. Others go through the same turn as the bearing in `relative`.
  s.heading = h < 0 ? static_cast<int>((540 - s.fsnorth - h) % 360) : turned_by_fsnorth(s.fsnorth, h);
  s.heading_code = angle_code(s.heading);
}

void pitch(Run& r, const Arguments& a) { r.settings.place.pitch_code = pitch_or_bank(a[0]); }
void bank(Run& r, const Arguments& a) { r.settings.place.bank_code = pitch_or_bank(a[0]); }
void size(Run& r, const Arguments& a) { r.settings.place.size = nearest(a[0]); }
void rwyne(Run& r, const Arguments& a) { r.settings.place.rwyne = nearest(a[0]); }
void rwyse(Run& r, const Arguments& a) { r.settings.place.rwyse = nearest(a[0]); }
void rwynw(Run& r, const Arguments& a) { r.settings.place.rwynw = nearest(a[0]); }
void rwysw(Run& r, const Arguments& a) { r.settings.place.rwysw = nearest(a[0]); }
void msg1(Run& r, const Arguments& a) { r.settings.place.messages[1] = text_or_blank(a[0]); }
void msg2(Run& r, const Arguments& a) { r.settings.place.messages[2] = text_or_blank(a[0]); }
void msg3(Run& r, const Arguments& a) { r.settings.place.messages[3] = text_or_blank(a[0]); }
void id(Run& r, const Arguments& a) { r.settings.place.id = text_or_blank(a[0]); }
// Unlike the messages and the id, an empty frequency stays empty.
void freq(Run& r, const Arguments& a) { r.settings.place.freq = a[0]; }

}  // namespace vek::setting
