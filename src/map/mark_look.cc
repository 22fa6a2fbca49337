#include "map/mark_look.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
  return std::max(3.5, 6 * std::sqrt(300.0 / static_cast<double>(count)));
}

std::string mark_shape(int type, double r, std::string_view fill, bool altered) {
  std::string paint = " fill=\"" + std::string(fill) + "\"";
  if (altered) {
    paint += " stroke=\"" + std::string(kAlteredOutline) + "\" stroke-width=\"" +
             px(std::max(1.8, r * 0.4)) + "\"";
  }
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
    default:  // building: a house
      return path(std::string("M") + px(-r * 0.85) + "," + px(r * 0.9) + "V" + px(-r * 0.15) +
                  "L0," + px(-r * 1.05) + "L" + px(r * 0.85) + "," + px(-r * 0.15) + "V" +
                  px(r * 0.9) + "Z");
  }
}

std::string mark_ring(MarkState state, double r) {
  const std::string radius = px(r + 4.5);
  switch (state) {
    case MarkState::kChanged:
      return "<circle r=\"" + radius + "\" fill=\"none\" stroke=\"" + std::string(kChangedRing) +
             "\" stroke-width=\"2.5\"/>";
    case MarkState::kNew:
      return "<circle r=\"" + radius + "\" fill=\"none\" stroke=\"" + std::string(kNewRing) +
             "\" stroke-width=\"2.5\" stroke-dasharray=\"3 2\"/>";
    case MarkState::kGone:
      return "<circle r=\"" + radius + "\" fill=\"none\" stroke=\"" + std::string(kGoneRing) +
             "\" stroke-width=\"1.5\" stroke-dasharray=\"2 2\"/>";
    default:
      return "";
  }
}

double stack_font_size(size_t digits, double spacing) {
  // A digit is about 0.62 of the font size wide in bold.
  const double room = spacing - 5;
  return std::floor(2 * std::min(11.0, room / (0.62 * static_cast<double>(digits)))) / 2;
}

std::string stack_badge(size_t count, double spacing, MarkState ring) {
  const std::string digits = std::to_string(count);
  const double size = stack_font_size(digits.size(), spacing);
  std::string stroke = "#ffffff\" stroke-width=\"1.5";
  if (ring == MarkState::kChanged) stroke = std::string(kChangedRing) + "\" stroke-width=\"2.5";
  if (ring == MarkState::kNew) stroke = std::string(kNewRing) + "\" stroke-width=\"2.5";
  return "<circle r=\"" + px(spacing / 2 - 1.5) + "\" fill=\"#2b2b2b\" stroke=\"" + stroke +
         "\"/><text y=\"" + px(size * 0.36) + "\" text-anchor=\"middle\" font-size=\"" + px(size) +
         "\" font-weight=\"bold\" fill=\"#ffffff\">" + digits + "</text>";
}

}  // namespace vek
