/*
 * Builds the SVG text of single marks and of stack badges. Everything is drawn around (0, 0) with
 * y growing downwards, so a negative y is up, and the caller must move the result into place. A
 * mark is its type's shape with the altered cue painted after it, and its ring is a separate
 * string. A badge stacks a disc, the ring of its states and the count, in that order, because SVG
 * paints later elements over earlier ones. No state is kept between calls.
 */
#include "map/mark_look.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "scenery/scenery_format.h"

namespace vek {

std::string px(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

double mark_radius(size_t count) {
  if (count <= 100) return 7;
  if (count <= 300) return 6;
  // Shrinks with the root of the count, so the total area of the marks stays about level: 600
  // marks get 4.24. It meets the step above at 300 with 6, and the floor of 3.5 holds from 882
  // marks on.
  return std::max(3.5, 6 * std::sqrt(300.0 / static_cast<double>(count)));
}

namespace {

// The altered cue: a black asterisk, haloed in white, over the top right
// of a mark of half size `r`: a shape, seen in any colour vision, that
// leaves the mark's fill in view.
std::string altered_cue(double r) {
  // The floor of 2.2 takes over below a half size of 4, where the arms would get too short to
  // read.
  const double x = 0.85 * r, y = -0.85 * r, arm = std::max(2.2, 0.55 * r);
  // Cosine and sine of 30 degrees: with the upright stroke, the two slanted ones make six equal
  // arms 60 degrees apart.
  const double across = arm * 0.866, up = arm * 0.5;
  const std::string d = std::string("M") + px(x) + "," + px(y - arm) + "V" + px(y + arm) + "M" +
                        px(x - across) + "," + px(y - up) + "L" + px(x + across) + "," +
                        px(y + up) + "M" + px(x - across) + "," + px(y + up) + "L" +
                        px(x + across) + "," + px(y - up);
  const double width = std::max(1.2, 0.22 * r);
  // One path stroked twice: the white one goes first and is 1.6 wider, so 0.8 of it shows on
  // either side of the black.
  return "<path class=\"altered-cue\" d=\"" + d +
         "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"" + px(width + 1.6) +
         "\" stroke-linecap=\"round\"/><path d=\"" + d +
         "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"" + px(width) +
         "\" stroke-linecap=\"round\"/>";
}

// No stroke is set here, so an outline has to come from an enclosing element. `fill` goes into the
// attribute as it is.
std::string type_shape(int type, double r, std::string_view fill) {
  const std::string paint = " fill=\"" + std::string(fill) + "\"";
  auto path = [&](const std::string& d) { return "<path d=\"" + d + "\"" + paint + "/>"; };
  auto box = [&](double half_w, double half_h) {
    return "<rect x=\"" + px(-half_w) + "\" y=\"" + px(-half_h) + "\" width=\"" + px(2 * half_w) +
           "\" height=\"" + px(2 * half_h) + "\"" + paint + "/>";
  };
  const double a = r * 0.35;
  switch (type) {
    case kNavaid:  // navaid: a circle
      return "<circle r=\"" + px(r) + "\"" + paint + "/>";
    case kPolygon:  // polygon: a square
      return box(r * 0.85, r * 0.85);
    case kRiver:  // river: a diamond
      return path(std::string("M0,") + px(-r * 1.1) + "L" + px(r * 1.1) + ",0L0," + px(r * 1.1) +
                  "L" + px(-r * 1.1) + ",0Z");
    case kRoad:  // road: a flat bar
      return box(r * 1.15, r * 0.45);
    case kLine:  // line: a plus
      return path(std::string("M") + px(-a) + "," + px(-r) + "H" + px(a) + "V" + px(-a) + "H" +
                  px(r) + "V" + px(a) + "H" + px(a) + "V" + px(r) + "H" + px(-a) + "V" + px(a) +
                  "H" + px(-r) + "V" + px(-a) + "H" + px(-a) + "Z");
    case kRunway:  // runway: an upright bar
      return box(r * 0.42, r * 1.25);
    case kMountain:  // mountain: a triangle, point up
      return path(std::string("M0,") + px(-r * 1.1) + "L" + px(r) + "," + px(r * 0.8) + "L" +
                  px(-r) + "," + px(r * 0.8) + "Z");
    case kGates:  // gates: a triangle, point down
      return path(std::string("M0,") + px(r * 1.1) + "L" + px(r) + "," + px(-r * 0.8) + "L" +
                  px(-r) + "," + px(-r * 0.8) + "Z");
    // Also takes any type without a case above.
    default:  // building: a house
      return path(std::string("M") + px(-r * 0.85) + "," + px(r * 0.9) + "V" + px(-r * 0.15) +
                  "L0," + px(-r * 1.05) + "L" + px(r * 0.85) + "," + px(-r * 0.15) + "V" +
                  px(r * 0.9) + "Z");
  }
}

}  // namespace

std::string mark_shape(int type, double r, std::string_view fill, bool altered) {
  return altered ? type_shape(type, r, fill) + altered_cue(r) : type_shape(type, r, fill);
}

std::string ring_stroke(MarkState state) {
  switch (state) {
    case MarkState::kChanged:
      return "stroke=\"" + std::string(kChangedRing) + "\" stroke-width=\"2.5\"";
    case MarkState::kNew:
      return "stroke=\"" + std::string(kNewRing) +
             "\" stroke-width=\"2.5\" stroke-dasharray=\"3 2\"";
    case MarkState::kGone:
      return "stroke=\"" + std::string(kGoneRing) +
             "\" stroke-width=\"1.5\" stroke-dasharray=\"2 2\"";
    default:
      return "";
  }
}

std::string mark_ring(MarkState state, double r) {
  if (state == MarkState::kPlain) return "";
  // The 2.5 stroke reaches 5.75 beyond the mark's half size, just inside the 6 that mark_spacing
  // allows on each side.
  return "<circle r=\"" + px(r + 4.5) + "\" fill=\"none\" " + ring_stroke(state) + "/>";
}

std::string stack_classes(const StackStates& states) {
  std::string classes = "stack";
  if (states.changed > 0) classes += " changed";
  if (states.added > 0) classes += " new";
  if (states.gone > 0) classes += " gone";
  if (states.altered) classes += " altered";
  return classes;
}

std::string stack_ring(const StackStates& states, double r) {
  const std::pair<MarkState, size_t> parts[] = {{MarkState::kChanged, states.changed},
                                                {MarkState::kNew, states.added},
                                                {MarkState::kGone, states.gone}};
  // Zero when no mark has a ring state; every part is then skipped before the division, and the
  // result is empty.
  const size_t all = states.changed + states.added + states.gone;
  std::string out;
  double turned = 0;  // of the whole ring, from the top clockwise
  for (const auto& [state, count] : parts) {
    if (count == 0) continue;
    // A single state needs a circle: an SVG arc whose start and end coincide draws nothing.
    if (count == all) {
      return "<circle r=\"" + px(r) + "\" fill=\"none\" " + ring_stroke(state) + "/>";
    }
    const double from = turned;
    const double to = turned + static_cast<double>(count) / static_cast<double>(all);
    turned = to;
    // Turn 0 is the top and 0.25 the right, so sine gives x and the negated cosine y.
    const auto point = [r](double turn) {
      // Rounded to the hundredth first, so that no "-0.00" is written.
      const auto at = [](double v) { return px(std::round(v * 100) / 100 + 0.0); };
      const double a = 2 * std::numbers::pi * turn;
      return at(r * std::sin(a)) + "," + at(-r * std::cos(a));
    };
    // The large-arc flag is needed past half a turn: with 1 changed and 3 new, the new arc runs
    // from 0.25 to 1 and sets it. The sweep flag of 1 keeps each arc clockwise.
    out += "<path d=\"M" + point(from) + "A" + px(r) + "," + px(r) + " 0 " +
           (to - from > 0.5 ? "1" : "0") + ",1 " + point(to) + "\" fill=\"none\" " +
           ring_stroke(state) + "/>";
  }
  return out;
}

double stack_font_size(size_t digits, double spacing) {
  // A digit is about 0.62 of the font size wide in bold.
  const double room = spacing - 5;
  // Rounded down to a half, so the digits never outgrow the room: at spacing 26, four digits get
  // 21 / 2.48 = 8.47, hence 8, while three stay at the cap of 11. `digits` must not be 0.
  return std::floor(2 * std::min(11.0, room / (0.62 * static_cast<double>(digits)))) / 2;
}

std::string stack_badge(size_t count, double spacing, const StackStates& states) {
  const std::string digits = std::to_string(count);
  const double size = stack_font_size(digits.size(), spacing);
  // Leaves room for half the ring's stroke: at spacing 26 the radius is 11.5 and the ring ends at
  // 12.75 of 13.
  const double r = spacing / 2 - 1.5;
  return "<circle r=\"" + px(r) + "\" fill=\"#2b2b2b\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>" +
         stack_ring(states, r) + "<text y=\"" + px(size * 0.36) +
         "\" text-anchor=\"middle\" font-size=\"" + px(size) +
         "\" font-weight=\"bold\" fill=\"#ffffff\">" + digits + "</text>";
}

}  // namespace vek
