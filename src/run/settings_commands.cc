#include "run/settings_commands.h"

#include <cmath>
#include <utility>

#include "common/fault.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "run/command_file.h"
#include "run/command_table.h"
#include "run/hints.h"
#include "run/run.h"
#include "scenery/encodings.h"

namespace vek {
namespace {

// The factors as the 32-bit reals they were, widened.
constexpr double kPi314 = 3.1400001049041748;
constexpr double kZFactor = 1.0329999923706055;

Bytes text_argument(Run& run) { return take_argument(run, ArgumentUse::kText); }
double number_argument(Run& run) { return read_number(take_argument(run, ArgumentUse::kNumber)); }
int nearest_argument(Run& run) { return nearest16(number_argument(run)); }

Bytes text_or_blank(Bytes text) { return text.empty() ? Bytes(" ") : text; }

void outdir(Run& r) { r.settings.outdir = text_argument(r); }
void indir(Run& r) { r.settings.indir = text_argument(r); }
void libdir(Run& r) { r.settings.libdir = text_argument(r); }
void output(Run& r) {
  r.settings.output = text_argument(r);
  name_file(r, r.settings.output, "output", {"output"});
}
void input(Run& r) {
  r.settings.input = text_argument(r);
  r.settings.report_name = r.base_name + ".RPT";
}

void center(Run& r) {
  Placement& s = r.settings.place;
  s.north_code = s.source_north_code;
  s.north = s.source_north;
  s.east_code = s.source_east_code;
  s.east = s.source_east;
}

void north(Run& r) {
  r.settings.place.north = number_argument(r);
  r.settings.place.north_code = encode_coordinate(r.settings.place.north);
}

void east(Run& r) {
  r.settings.place.east = number_argument(r);
  r.settings.place.east_code = encode_coordinate(r.settings.place.east);
}

void relative(Run& r) {
  const int b = nearest_argument(r);
  const double d = number_argument(r);
  Placement& s = r.settings.place;
  const int bearing = turned_by_fsnorth(s.fsnorth, b);
  const double angle = static_cast<double>(bearing) * kPi314 / 180.0;
  s.east = s.east + std::sin(angle) * d;
  s.east_code = encode_coordinate(s.east);
  s.north = s.north + std::cos(angle) * d;
  s.north_code = encode_coordinate(s.north);
}

void alt(Run& r) {
  r.settings.place.alt = number_argument(r) / 3.0;
  r.settings.place.alt_code = encode_coordinate(r.settings.place.alt);
}

void object_type(Run& r) { r.settings.place.object_type = nearest_argument(r); }
void diagnose(Run& r) { r.settings.diagnose = true; }

void custom(Run& r) {
  const int i = nearest_argument(r);
  if (i < 1 || i > kCustomSettable) return;
  r.settings.place.custom_values[static_cast<size_t>(i)] = to_single(number_argument(r));
}

void mapcheck(Run& r) {
  const int dusk = nearest_argument(r);
  const int night = nearest_argument(r);
  r.settings.edit.dusk_map.fill(dusk);
  r.settings.edit.night_map.fill(night);
}

void map(Run& r) {
  const int c = nearest_argument(r);
  const int dusk = nearest_argument(r);
  const int night = nearest_argument(r);
  r.settings.edit.day = c;
  if (c < 0 || c >= kColourCount) raise_fatal(kSubscriptOutOfRange);
  r.settings.edit.dusk_map[static_cast<size_t>(c)] = dusk;
  r.settings.edit.night_map[static_cast<size_t>(c)] = night;
}

void find(Run& r) {
  r.settings.edit.find_option = take_argument(r, ArgumentUse::kOption);
  r.settings.edit.find_value = nearest_argument(r);
}

void color(Run& r) {
  const int day = nearest_argument(r);
  const int dusk = nearest_argument(r);
  const int nite = nearest_argument(r);
  r.settings.edit.day = day;
  r.settings.edit.dusk = dusk;
  r.settings.edit.nite = nite;
}

void dots(Run& r) { r.settings.edit.dots = nearest_argument(r); }
void scale(Run& r) { r.settings.place.scale = nearest_argument(r); }
void x(Run& r) { r.settings.place.x_code = u16_bytes(nearest_argument(r)); }
void y(Run& r) { r.settings.place.y_code = u16_bytes(nearest_argument(r)); }
void z(Run& r) { r.settings.place.z_code = u16_bytes(nearest16(number_argument(r) * kZFactor)); }
void ground(Run& r) { r.settings.place.ground = nearest_argument(r); }
void fsnorth(Run& r) { r.settings.place.fsnorth = nearest_argument(r); }

void heading(Run& r) {
  const long h = nearest_argument(r);
  Placement& s = r.settings.place;
  s.heading = h < 0 ? static_cast<int>((540 - s.fsnorth - h) % 360) : turned_by_fsnorth(s.fsnorth, h);
  s.heading_code = angle_code(s.heading);
}

Bytes pitch_or_bank(Run& r) {
  const long p = nearest_argument(r);
  return angle_code((p + 360) % 360);
}

void pitch(Run& r) { r.settings.place.pitch_code = pitch_or_bank(r); }
void bank(Run& r) { r.settings.place.bank_code = pitch_or_bank(r); }
void size(Run& r) { r.settings.place.size = nearest_argument(r); }
void rwyne(Run& r) { r.settings.place.rwyne = nearest_argument(r); }
void rwyse(Run& r) { r.settings.place.rwyse = nearest_argument(r); }
void rwynw(Run& r) { r.settings.place.rwynw = nearest_argument(r); }
void rwysw(Run& r) { r.settings.place.rwysw = nearest_argument(r); }
void msg1(Run& r) { r.settings.place.messages[1] = text_or_blank(text_argument(r)); }
void msg2(Run& r) { r.settings.place.messages[2] = text_or_blank(text_argument(r)); }
void msg3(Run& r) { r.settings.place.messages[3] = text_or_blank(text_argument(r)); }
void id(Run& r) { r.settings.place.id = text_or_blank(text_argument(r)); }
void freq(Run& r) { r.settings.place.freq = text_argument(r); }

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
  static const CommandTable table(kSettingsCommands);
  return table.find(word);
}

std::vector<std::string_view> settings_command_words() {
  std::vector<std::string_view> words;
  for (const auto& command : kSettingsCommands) words.push_back(command.first);
  return words;
}

}  // namespace vek
