#include "run/settings_commands.h"

#include <cmath>
#include <utility>

#include "common/fault.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "run/command_file.h"
#include "run/run.h"
#include "scenery/encodings.h"

namespace vek {
namespace {

// The factors as the 32-bit reals they were, widened.
constexpr double kPi314 = 3.1400001049041748;
constexpr double kZFactor = 1.0329999923706055;

double number_argument(Run& run) { return read_number(next_argument(run)); }
int nearest_argument(Run& run) { return nearest16(number_argument(run)); }

Bytes text_or_blank(Bytes text) { return text.empty() ? Bytes(" ") : text; }

void outdir(Run& r) { r.settings.outdir = next_argument(r); }
void indir(Run& r) { r.settings.indir = next_argument(r); }
void libdir(Run& r) { r.settings.libdir = next_argument(r); }
void output(Run& r) { r.settings.output = next_argument(r); }
void input(Run& r) {
  r.settings.input = next_argument(r);
  r.settings.report_name = r.base_name + ".RPT";
}

void center(Run& r) {
  Settings& s = r.settings;
  s.north_code = s.source_north_code;
  s.north = s.source_north;
  s.east_code = s.source_east_code;
  s.east = s.source_east;
}

void north(Run& r) {
  r.settings.north = number_argument(r);
  r.settings.north_code = encode_coordinate(r.settings.north);
}

void east(Run& r) {
  r.settings.east = number_argument(r);
  r.settings.east_code = encode_coordinate(r.settings.east);
}

void relative(Run& r) {
  const int b = nearest_argument(r);
  const double d = number_argument(r);
  Settings& s = r.settings;
  const int bearing = turned_by_fsnorth(s, b);
  const double angle = static_cast<double>(bearing) * kPi314 / 180.0;
  s.east = s.east + std::sin(angle) * d;
  s.east_code = encode_coordinate(s.east);
  s.north = s.north + std::cos(angle) * d;
  s.north_code = encode_coordinate(s.north);
}

void alt(Run& r) {
  r.settings.alt = number_argument(r) / 3.0;
  r.settings.alt_code = encode_coordinate(r.settings.alt);
}

void object_type(Run& r) { r.settings.object_type = nearest_argument(r); }
void diagnose(Run& r) { r.settings.diagnose = true; }

void custom(Run& r) {
  const int i = nearest_argument(r);
  if (i < 1 || i > kCustomSettable) return;
  r.settings.custom_values[static_cast<size_t>(i)] = to_single(number_argument(r));
}

void mapcheck(Run& r) {
  const int dusk = nearest_argument(r);
  const int night = nearest_argument(r);
  r.settings.dusk_map.fill(dusk);
  r.settings.night_map.fill(night);
}

void map(Run& r) {
  const int c = nearest_argument(r);
  const int dusk = nearest_argument(r);
  const int night = nearest_argument(r);
  r.settings.day = c;
  if (c < 0 || c >= kColourCount) raise_fatal(kSubscriptOutOfRange);
  r.settings.dusk_map[static_cast<size_t>(c)] = dusk;
  r.settings.night_map[static_cast<size_t>(c)] = night;
}

void find(Run& r) {
  r.settings.find_option = next_argument(r);
  r.settings.find_value = nearest_argument(r);
}

void color(Run& r) {
  const int day = nearest_argument(r);
  const int dusk = nearest_argument(r);
  const int nite = nearest_argument(r);
  r.settings.day = day;
  r.settings.dusk = dusk;
  r.settings.nite = nite;
}

void dots(Run& r) { r.settings.dots = nearest_argument(r); }
void scale(Run& r) { r.settings.scale = nearest_argument(r); }
void x(Run& r) { r.settings.x_code = u16_bytes(nearest_argument(r)); }
void y(Run& r) { r.settings.y_code = u16_bytes(nearest_argument(r)); }
void z(Run& r) { r.settings.z_code = u16_bytes(nearest16(number_argument(r) * kZFactor)); }
void ground(Run& r) { r.settings.ground = nearest_argument(r); }
void fsnorth(Run& r) { r.settings.fsnorth = nearest_argument(r); }

void heading(Run& r) {
  const long h = nearest_argument(r);
  Settings& s = r.settings;
  s.heading = h < 0 ? static_cast<int>((540 - s.fsnorth - h) % 360) : turned_by_fsnorth(s, h);
  s.heading_code = angle_code(s.heading);
}

Bytes pitch_or_bank(Run& r) {
  const long p = nearest_argument(r);
  return angle_code((p + 360) % 360);
}

void pitch(Run& r) { r.settings.pitch_code = pitch_or_bank(r); }
void bank(Run& r) { r.settings.bank_code = pitch_or_bank(r); }
void size(Run& r) { r.settings.size = nearest_argument(r); }
void rwyne(Run& r) { r.settings.rwyne = nearest_argument(r); }
void rwyse(Run& r) { r.settings.rwyse = nearest_argument(r); }
void rwynw(Run& r) { r.settings.rwynw = nearest_argument(r); }
void rwysw(Run& r) { r.settings.rwysw = nearest_argument(r); }
void msg1(Run& r) { r.settings.messages[1] = text_or_blank(next_argument(r)); }
void msg2(Run& r) { r.settings.messages[2] = text_or_blank(next_argument(r)); }
void msg3(Run& r) { r.settings.messages[3] = text_or_blank(next_argument(r)); }
void id(Run& r) { r.settings.id = text_or_blank(next_argument(r)); }
void freq(Run& r) { r.settings.freq = next_argument(r); }

const std::pair<std::string_view, CommandHandler> kSettingsCommands[] = {
    {"outdir", outdir},   {"indir", indir},       {"libdir", libdir},
    {"output", output},   {"input", input},       {"center", center},
    {"north", north},     {"east", east},         {"relative", relative},
    {"rel", relative},    {"alt", alt},           {"type", object_type},
    {"class", object_type}, {"object", object_type}, {"diagnose", diagnose},
    {"custom", custom},   {"mapcheck", mapcheck}, {"map", map},
    {"find", find},       {"color", color},       {"dots", dots},
    {"dot", dots},        {"scale", scale},       {"x", x},
    {"y", y},             {"z", z},               {"ground", ground},
    {"fsnorth", fsnorth}, {"heading", heading},   {"hdg", heading},
    {"pitch", pitch},     {"bank", bank},         {"size", size},
    {"range", size},      {"rwyne", rwyne},       {"rwyse", rwyse},
    {"rwynw", rwynw},     {"rwysw", rwysw},       {"msg1", msg1},
    {"msg2", msg2},       {"id", id},             {"msg3", msg3},
    {"freq", freq},
};

}  // namespace

CommandHandler find_settings_command(std::string_view word) {
  for (const auto& [name, handler] : kSettingsCommands) {
    if (name == word) return handler;
  }
  return nullptr;
}

}  // namespace vek
