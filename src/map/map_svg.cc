#include "map/map_svg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/padded_number.h"
#include "map/palette.h"
#include "map/pairing.h"
#include "map/xml_text.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

// The page, in pixels: the title above, the plot on the left, the legend
// in a column of its own on the right.
constexpr double kWidth = 1120, kHeight = 800;
constexpr double kPlotX = 20, kPlotY = 76, kPlotWidth = 800, kPlotHeight = 704;
// Room between the outermost marks and the plot's edge.
constexpr double kInset = 28;
constexpr double kLegendX = 840;

constexpr std::string_view kOutline = "#333333";
constexpr std::string_view kAlteredOutline = "#e6007e";
constexpr std::string_view kChangedRing = "#ff5a00";
constexpr std::string_view kNewRing = "#0094d4";
constexpr std::string_view kGoneRing = "#777777";
constexpr std::string_view kPlotBackground = "#f6f6f1";

std::string px(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string_view class_name(int type) { return kLayouts[static_cast<size_t>(type)].class_name; }

bool has_colour_byte(int type) { return kLayouts[static_cast<size_t>(type)].colour_pos > 0; }

// North and east to the plot: one scale for both axes, the box of all
// points centred in the plot. A box without width and height is taken as
// one unit across.
class Frame {
 public:
  explicit Frame(const std::vector<std::array<double, 2>>& points) {
    double min_n = points.front()[0], max_n = min_n, min_e = points.front()[1], max_e = min_e;
    for (const auto& [n, e] : points) {
      min_n = std::min(min_n, n), max_n = std::max(max_n, n);
      min_e = std::min(min_e, e), max_e = std::max(max_e, e);
    }
    mid_n_ = (min_n + max_n) / 2, mid_e_ = (min_e + max_e) / 2;
    const double inf = std::numeric_limits<double>::infinity();
    const double across = kPlotWidth - 2 * kInset, down = kPlotHeight - 2 * kInset;
    scale_ = std::min(max_e > min_e ? across / (max_e - min_e) : inf,
                      max_n > min_n ? down / (max_n - min_n) : inf);
    if (scale_ == inf) scale_ = std::min(across, down);
  }
  double x(double east) const { return kPlotX + kPlotWidth / 2 + (east - mid_e_) * scale_; }
  double y(double north) const { return kPlotY + kPlotHeight / 2 - (north - mid_n_) * scale_; }
  double scale() const { return scale_; }

 private:
  double mid_n_ = 0, mid_e_ = 0, scale_ = 1;
};

// Smaller marks where there are many, so that a crowded map stays legible.
double mark_radius(size_t count) {
  if (count <= 100) return 7;
  if (count <= 300) return 6;
  return std::max(3.5, 6 * std::sqrt(300.0 / static_cast<double>(count)));
}

// The mark of `type` around (0, 0), `r` its half size, with `paint` (fill
// and stroke attributes).
std::string shape(int type, double r, const std::string& paint) {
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
      return path("M0," + px(-r * 1.1) + "L" + px(r * 1.1) + ",0L0," + px(r * 1.1) + "L" +
                  px(-r * 1.1) + ",0Z");
    case kRoad:  // road: a flat bar
      return box(r * 1.15, r * 0.45);
    case kLine:  // line: a plus
      return path("M" + px(-a) + "," + px(-r) + "H" + px(a) + "V" + px(-a) + "H" + px(r) + "V" +
                  px(a) + "H" + px(a) + "V" + px(r) + "H" + px(-a) + "V" + px(a) + "H" + px(-r) +
                  "V" + px(-a) + "H" + px(-a) + "Z");
    case kRunway:  // runway: an upright bar
      return box(r * 0.42, r * 1.25);
    case kMountain:  // mountain: a triangle, point up
      return path("M0," + px(-r * 1.1) + "L" + px(r) + "," + px(r * 0.8) + "L" + px(-r) + "," +
                  px(r * 0.8) + "Z");
    case kGates:  // gates: a triangle, point down
      return path("M0," + px(r * 1.1) + "L" + px(r) + "," + px(-r * 0.8) + "L" + px(-r) + "," +
                  px(-r * 0.8) + "Z");
    default:  // building: a house
      return path("M" + px(-r * 0.85) + "," + px(r * 0.9) + "V" + px(-r * 0.15) + "L0," +
                  px(-r * 1.05) + "L" + px(r * 0.85) + "," + px(-r * 0.15) + "V" + px(r * 0.9) +
                  "Z");
  }
}

std::string paint(std::string_view fill, bool altered, double r) {
  if (altered) {
    return " fill=\"" + std::string(fill) + "\" stroke=\"" + std::string(kAlteredOutline) +
           "\" stroke-width=\"" + px(std::max(1.8, r * 0.4)) + "\"";
  }
  return " fill=\"" + std::string(fill) + "\"";
}

std::string ring(MarkState state, double r) {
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

// What the element's inventory line says, after its type, number and state.
std::string element_title(const MapElement& e, MarkState state) {
  std::string title = std::string(class_name(e.type)) + " " + std::to_string(e.number);
  if (state == MarkState::kChanged) title += " changed";
  if (state == MarkState::kNew) title += " new";
  if (state == MarkState::kGone) title += " only in the source";
  title += ":";
  if (e.altered) title += " **** altered by VEK;";
  title += "  R:" + padded_number(e.range) + " N:" + four_decimals(e.north) +
           " E:" + four_decimals(e.east);
  if (e.colour >= 0) {
    title += " Color:" + padded_number(e.colour) + "(" +
             std::string(kPalette[static_cast<size_t>(e.colour)].name) + ")";
  } else if (has_colour_byte(e.type)) {
    title += " Color: not known";
  }
  return title;
}

// The name cut to its last `limit` bytes behind an ellipsis when longer,
// never inside a character.
std::string shortened(std::string_view name, size_t limit) {
  if (name.size() <= limit) return std::string(name);
  size_t cut = name.size() - limit;
  while (cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) ++cut;
  return "\xE2\x80\xA6" + std::string(name.substr(cut));
}

struct Counts {
  std::array<int, kTypeCount + 1> all{}, changed{}, added{}, gone{};
};

Counts count_marks(const std::vector<Mark>& marks) {
  Counts c;
  for (const Mark& m : marks) {
    const size_t t = static_cast<size_t>(m.element->type);
    if (m.state == MarkState::kGone) {
      ++c.gone[t];
      continue;
    }
    ++c.all[t];
    if (m.state == MarkState::kChanged) ++c.changed[t];
    if (m.state == MarkState::kNew) ++c.added[t];
  }
  return c;
}

std::string text(double x, double y, std::string_view body, std::string_view attributes = "") {
  std::string out = "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\"";
  if (!attributes.empty()) out += " " + std::string(attributes);
  return out + ">" + xml_text(body) + "</text>\n";
}

// The largest of 1, 2 and 5 times a power of ten that the scale draws at
// most `longest` pixels long.
double scale_unit(double scale, double longest) {
  const double raw = longest / scale;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double step : {5.0, 2.0, 1.0}) {
    if (step * power <= raw) return step * power;
  }
  return power;
}

std::string number_text(double v) {
  char out[32];
  std::snprintf(out, sizeof out, "%.6g", v);
  return out;
}

class MapWriter {
 public:
  MapWriter(const SceneryPicture& shown, const SceneryPicture* source, std::vector<Mark> marks)
      : shown_(shown), source_(source), marks_(std::move(marks)), frame_(points()),
        r_(mark_radius(marks_.size())), counts_(count_marks(marks_)) {}

  std::string write() {
    out_.reserve(400 + marks_.size() * 260);
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + px(kWidth) +
            "\" height=\"" + px(kHeight) + "\" viewBox=\"0 0 " + px(kWidth) + " " + px(kHeight) +
            "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" font-size=\"13\" "
            "fill=\"#222222\">\n";
    out_ += "<title>" + xml_text(heading()) + "</title>\n";
    out_ += "<rect width=\"" + px(kWidth) + "\" height=\"" + px(kHeight) + "\" fill=\"#ffffff\"/>\n";
    write_heading();
    write_plot();
    write_legend();
    out_ += "</svg>\n";
    return std::move(out_);
  }

 private:
  std::vector<std::array<double, 2>> points() const {
    std::vector<std::array<double, 2>> p{{shown_.centre_north, shown_.centre_east}};
    for (const Mark& m : marks_) p.push_back({m.element->north, m.element->east});
    return p;
  }

  std::string heading() const {
    if (source_ == nullptr) return "VEK map of " + shortened(shown_.name, 70);
    return "VEK map of " + shortened(shown_.name, 36) + ", the output of a run from " +
           shortened(source_->name, 36);
  }

  // A line across the page in `font_size`, or smaller where its characters,
  // at a generous estimate of their width, would run past the edge.
  void page_line(double y, const std::string& line, double font_size, const std::string& weight) {
    const double room = kWidth - 2 * kPlotX;
    size_t characters = 0;
    for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const double fitting = room / (0.72 * static_cast<double>(std::max<size_t>(characters, 1)));
    const double size = std::max(8.0, std::min(font_size, std::floor(fitting)));
    out_ += text(kPlotX, y, line, "font-size=\"" + number_text(size) + "\"" + weight);
  }

  void write_heading() {
    page_line(32, heading(), 18, " font-weight=\"bold\"");
    std::string line;
    int total = 0;
    for (int t = 1; t <= kTypeCount; ++t) {
      if (t > 1) line += ", ";
      line += std::string(class_name(t)) + " " + std::to_string(counts_.all[static_cast<size_t>(t)]);
      total += counts_.all[static_cast<size_t>(t)];
    }
    line += "; " + std::to_string(total) + (total == 1 ? " element" : " elements");
    page_line(58, line, 13, "");
  }

  void write_plot() {
    out_ += "<rect x=\"" + px(kPlotX) + "\" y=\"" + px(kPlotY) + "\" width=\"" + px(kPlotWidth) +
            "\" height=\"" + px(kPlotHeight) + "\" fill=\"" + std::string(kPlotBackground) +
            "\" stroke=\"#999999\"/>\n";
    // Plain marks first, highlighted ones last, so that none of these is hidden.
    std::vector<const Mark*> order;
    for (const Mark& m : marks_) order.push_back(&m);
    auto rank = [](const Mark* m) {
      if (m->state == MarkState::kPlain) return m->element->altered ? 1 : 0;
      return m->state == MarkState::kGone ? 2 : 3;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const Mark* a, const Mark* b) { return rank(a) < rank(b); });
    out_ += "<g id=\"marks\" stroke=\"" + std::string(kOutline) + "\" stroke-width=\"" +
            (r_ < 6 ? "0.75" : "1") + "\" stroke-linejoin=\"round\">\n";
    for (const Mark* m : order) write_mark(*m);
    out_ += "</g>\n";
    write_stacks();
    write_centre(frame_.x(shown_.centre_east), frame_.y(shown_.centre_north), true);
  }

  // How many marks share a place, beside each place that holds more than
  // one, since only the topmost of them shows. The largest stacks are
  // labelled first; a label that would overlap one already placed is left
  // out (the marks' own titles still tell).
  void write_stacks() {
    std::map<std::pair<double, double>, int> places;
    for (const Mark& m : marks_) ++places[{m.element->north, m.element->east}];
    std::vector<std::pair<int, std::pair<double, double>>> stacks;
    for (const auto& [place, count] : places) {
      if (count > 1) stacks.push_back({count, place});
    }
    std::stable_sort(stacks.begin(), stacks.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    struct Box {
      double left, top, right, bottom;
    };
    std::vector<Box> placed;
    out_ += "<g id=\"stacks\" font-size=\"11\" font-weight=\"bold\">\n";
    for (const auto& [count, place] : stacks) {
      const auto& [north, east] = place;
      const std::string label = "\xC3\x97" + std::to_string(count);
      const double width = 7.0 * static_cast<double>(std::to_string(count).size() + 1);
      // Right of the place, or left of it near the plot's right edge.
      const bool left = frame_.x(east) + r_ + 5 + width > kPlotX + kPlotWidth - 4;
      const double x = frame_.x(east) + (left ? -1 : 1) * (r_ + 5), y = frame_.y(north) - r_ - 1;
      const Box box{left ? x - width : x, y - 10, left ? x : x + width, y + 2};
      const bool overlaps = std::any_of(placed.begin(), placed.end(), [&](const Box& b) {
        return box.left < b.right && b.left < box.right && box.top < b.bottom && b.top < box.bottom;
      });
      if (overlaps) continue;
      placed.push_back(box);
      out_ += "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\"" + (left ? " text-anchor=\"end\"" : "") +
              "><title>" +
              xml_text(std::to_string(count) + " elements at N:" + four_decimals(north) +
                       " E:" + four_decimals(east)) +
              "</title>" + label + "</text>\n";
    }
    out_ += "</g>\n";
  }

  void write_mark(const Mark& m) {
    const MapElement& e = *m.element;
    out_ += "<g class=\"mark";
    if (m.state == MarkState::kChanged) out_ += " changed";
    if (m.state == MarkState::kNew) out_ += " new";
    if (m.state == MarkState::kGone) out_ += " gone";
    if (e.altered) out_ += " altered";
    out_ += "\" id=\"m" + std::to_string(e.type) + "-" + std::to_string(e.number) +
            "\" transform=\"translate(" + px(frame_.x(e.east)) + " " + px(frame_.y(e.north)) + ")\"";
    if (m.state == MarkState::kGone) out_ += " opacity=\"0.45\"";
    out_ += "><title>" + xml_text(element_title(e, m.state)) + "</title>";
    out_ += mark_shape(e);
    out_ += ring(m.state, r_);
    out_ += "</g>\n";
  }

  // The drawing of a mark, made once for each type, colour and alteration.
  const std::string& mark_shape(const MapElement& e) {
    std::string& drawn = shapes_[{e.type, e.colour, e.altered}];
    if (drawn.empty()) drawn = shape(e.type, r_, paint(fill_of(e.colour), e.altered, r_));
    return drawn;
  }

  void write_centre(double x, double y, bool titled) {
    out_ += "<g";
    if (titled) out_ += " id=\"centre\"";
    out_ += " transform=\"translate(" + px(x) + " " + px(y) + ")\">";
    if (titled) {
      out_ += "<title>" +
              xml_text("centre (from the header): N:" + four_decimals(shown_.centre_north) +
                       " E:" + four_decimals(shown_.centre_east)) +
              "</title>";
    }
    out_ += "<path d=\"M-12,0H12M0,-12V12\" stroke=\"#ffffff\" stroke-width=\"5\"/>"
            "<path d=\"M-12,0H12M0,-12V12\" stroke=\"#000000\" stroke-width=\"2\"/></g>\n";
  }

  // A sample mark in the legend, drawn with the marks' outline.
  void sample(int type, double y, std::string_view fill, bool altered, MarkState state) {
    out_ += "<g transform=\"translate(" + px(kLegendX + 12) + " " + px(y - 4.5) +
            ")\" stroke=\"" + std::string(kOutline) + "\" stroke-width=\"1\">" +
            shape(type, 6, paint(fill, altered, 6)) + ring(state, 6) + "</g>\n";
  }

  void write_legend() {
    const bool run = source_ != nullptr;
    double y = kPlotY + 14;
    out_ += text(kLegendX, y, "Element types", "font-weight=\"bold\"");
    y += 20;
    const std::string small = "font-size=\"11\" text-anchor=\"end\" fill=\"#555555\"";
    out_ += text(980, y, "count", small);
    if (run) {
      out_ += text(1036, y, "changed", small);
      out_ += text(1086, y, "new", small);
    }
    for (int t = 1; t <= kTypeCount; ++t) {
      const size_t i = static_cast<size_t>(t);
      y += 20;
      sample(t, y, has_colour_byte(t) ? kPalette[5].fill : kNoColourFill, false, MarkState::kPlain);
      out_ += text(kLegendX + 28, y, class_name(t));
      out_ += text(980, y, std::to_string(counts_.all[i]), "text-anchor=\"end\"");
      if (run) {
        out_ += text(1036, y, std::to_string(counts_.changed[i]), "text-anchor=\"end\"");
        out_ += text(1086, y, std::to_string(counts_.added[i]), "text-anchor=\"end\"");
      }
    }
    y += 34;
    out_ += text(kLegendX, y, "Marks", "font-weight=\"bold\"");
    y += 22;
    sample(kPolygon, y, kPalette[5].fill, true, MarkState::kPlain);
    out_ += text(kLegendX + 28, y, "altered by VEK (****)");
    if (run) {
      y += 22;
      sample(kPolygon, y, kPalette[5].fill, false, MarkState::kChanged);
      out_ += text(kLegendX + 28, y, "changed by the run");
      y += 22;
      sample(kPolygon, y, kPalette[5].fill, false, MarkState::kNew);
      out_ += text(kLegendX + 28, y, "new in the output");
      int gone = 0;
      for (int g : counts_.gone) gone += g;
      y += 22;
      sample(kPolygon, y, kPalette[5].fill, false, MarkState::kGone);
      out_ += text(kLegendX + 28, y, "only in the source: " + std::to_string(gone));
    }
    y += 22;
    write_centre(kLegendX + 12, y - 4.5, false);
    out_ += text(kLegendX + 28, y, "centre (from the header)");
    y += 22;
    out_ += text(kLegendX + 28, y, "grey: a type without colour", "fill=\"#555555\"");

    y += 34;
    out_ += text(kLegendX, y, "Day colours", "font-weight=\"bold\"");
    y += 6;
    for (size_t c = 0; c < kPalette.size(); ++c) {
      const double cx = kLegendX + (c < 8 ? 0.0 : 130.0);
      const double cy = y + 20.0 * static_cast<double>(c % 8 + 1);
      out_ += "<rect x=\"" + px(cx + 6) + "\" y=\"" + px(cy - 10) +
              "\" width=\"12\" height=\"12\" fill=\"" + std::string(kPalette[c].fill) +
              "\" stroke=\"#333333\"/>\n";
      out_ += text(cx + 24, cy, std::to_string(c) + " " + std::string(kPalette[c].name));
    }
    y += 8 * 20 + 34;
    out_ += text(kLegendX, y, "Scale", "font-weight=\"bold\"");
    const double unit = scale_unit(frame_.scale(), 200);
    const double length = unit * frame_.scale();
    y += 18;
    const double x0 = kLegendX + 6;
    out_ += "<path id=\"scale-bar\" d=\"M" + px(x0) + "," + px(y - 5) + "V" + px(y + 5) + "M" +
            px(x0) + "," + px(y) + "H" + px(x0 + length) + "M" + px(x0 + length) + "," +
            px(y - 5) + "V" + px(y + 5) + "\" stroke=\"#000000\" stroke-width=\"2\" fill=\"none\"/>\n";
    y += 22;
    out_ += text(x0, y, number_text(unit) + (unit == 1 ? " unit" : " units") + " of north and east");
    y += 20;
    out_ += text(x0, y, "north up, east to the right", "fill=\"#555555\"");
  }

  const SceneryPicture& shown_;
  const SceneryPicture* source_;
  std::vector<Mark> marks_;
  Frame frame_;
  double r_;
  Counts counts_;
  std::map<std::tuple<int, int, bool>, std::string> shapes_;
  std::string out_;
};

}  // namespace

std::string map_svg(const SceneryPicture& picture) {
  return MapWriter(picture, nullptr, plain_marks(picture)).write();
}

std::string map_svg(const SceneryPicture& before, const SceneryPicture& after) {
  return MapWriter(after, &before, pair_pictures(before, after)).write();
}

}  // namespace vek
