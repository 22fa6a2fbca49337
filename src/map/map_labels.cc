/*
 * Makes the texts of a map and the round length for its scale: titles for single elements, for
 * several at one place and for the whole map, and numbers cut to a few digits. The functions keep
 * no state and build on each other, as stack_title() does on element_title() and map_title() on
 * shortened().
 */
#include "map/map_labels.h"

#include <cmath>
#include <cstdio>

#include "common/padded_number.h"
#include "map/palette.h"
#include "scenery/scenery_format.h"

namespace vek {

// `type` indexes kLayouts directly, so it has to be one of its entries; the same holds for
// has_colour_byte().
std::string_view class_name(int type) { return kLayouts[static_cast<size_t>(type)].class_name; }

bool has_colour_byte(int type) { return kLayouts[static_cast<size_t>(type)].colour_pos > 0; }

std::string element_title(const MapElement& e, MarkState state) {
  std::string title = std::string(class_name(e.type)) + " " + std::to_string(e.number);
  if (state == MarkState::kChanged) title += " changed";
  if (state == MarkState::kNew) title += " new";
  if (state == MarkState::kGone) title += " only in the source";
  title += ":";
  if (e.altered) title += " **** altered by VEK;";
  title += "  R:" + padded_number(e.range) + " N:" + four_decimals(e.north) +
           " E:" + four_decimals(e.east);
  // A negative colour stands for none known, which is mentioned only for types whose layout has a
  // colour byte.
  if (e.colour >= 0) {
    title += " Color:" + padded_number(e.colour) + "(" +
             std::string(kPalette[static_cast<size_t>(e.colour)].name) + ")";
  } else if (has_colour_byte(e.type)) {
    title += " Color: not known";
  }
  return title;
}

std::string stack_title(const std::vector<Mark>& marks, const std::vector<size_t>& members) {
  std::string title = std::to_string(members.size()) + " elements:";
  for (size_t i : members) {
    title += '\n';
    title += element_title(*marks[i].element, marks[i].state);
  }
  return title;
}

// `limit` counts bytes of the name; the ellipsis adds three more. A third goes to the head and the
// rest to the tail: limit 36 keeps at most 12 and 24 bytes. Both cuts move off UTF-8 continuation
// bytes, which only makes the parts shorter, so no character is split.
std::string shortened(std::string_view name, size_t limit) {
  if (name.size() <= limit) return std::string(name);
  const auto inside = [&](size_t at) {
    return at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80;
  };
  size_t head = limit / 3;
  while (head > 0 && inside(head)) --head;
  size_t tail = name.size() - (limit - limit / 3);
  while (inside(tail)) ++tail;
  return std::string(name.substr(0, head)) + "\xE2\x80\xA6" + std::string(name.substr(tail));
}

std::string map_title(const SceneryPicture& shown, const SceneryPicture* source) {
  if (source == nullptr) return "VEK map of " + shortened(shown.name, 70);
  return "VEK map, before: " + shortened(source->name, 36) + ", after: " +
         shortened(shown.name, 36);
}

std::string number_text(double v) {
  char out[32];
  std::snprintf(out, sizeof out, "%.6g", v);
  return out;
}

std::string distance_text(double v) {
  if (v >= 1000) {
    // Rounds to three significant digits, which "%.3g" would print with an exponent: for 12345 the
    // step is 100 and the text "12300".
    const double step = std::pow(10.0, std::floor(std::log10(v)) - 2);
    char out[32];
    std::snprintf(out, sizeof out, "%.0f", std::round(v / step) * step);
    return out;
  }
  char out[32];
  std::snprintf(out, sizeof out, "%.3g", v);
  return out;
}

// Gives the largest 1, 2 or 5 times a power of ten that fits in `longest` at this scale. With
// longest 100 and scale 0.3, `raw` is about 333 and `power` 100; 500 is too large, so 200 is
// returned. Both arguments have to be positive for the logarithm.
double scale_unit(double scale, double longest) {
  const double raw = longest / scale;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double step : {5.0, 2.0, 1.0}) {
    if (step * power <= raw) return step * power;
  }
  // Reached when rounding in log10() puts `power` just above `raw`.
  return power;
}

std::string units(double v) { return number_text(v) + (v == 1 ? " unit" : " units"); }

}  // namespace vek
