/*
 * Writes a MapPlan as SVG text, either as a document of its own or as an element for the HTML
 * page. plan_picture and plan_run turn pictures into marks, choose the canvas and call plan_map.
 * SvgWriter then goes through the plan once and appends heading, shared definitions, panels and
 * legend to a single string. Marks that belong to a stack are still written but hidden, and the
 * stack's badge is shown in their place.
 */
#include "map/map_svg.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "common/padded_number.h"
#include "map/map_labels.h"
#include "map/mark_look.h"
#include "map/palette.h"
#include "map/svg_writing.h"
#include "map/xml_text.h"

namespace vek {

// The body is escaped, but `attributes` is inserted as it is, so callers must pass complete,
// well-formed attributes.
std::string svg_text(double x, double y, std::string_view body, std::string_view attributes) {
  std::string out = "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\"";
  if (!attributes.empty()) out += " " + std::string(attributes);
  return out + ">" + xml_text(body) + "</text>\n";
}

std::string centre_cross(double x, double y, const SceneryPicture* titled, std::string_view id) {
  std::string out = "<g";
  if (!id.empty()) out += " id=\"" + std::string(id) + "\"";
  out += " transform=\"translate(" + px(x) + " " + px(y) + ")\">";
  if (titled != nullptr) {
    out += "<title>" +
           xml_text("centre (from the header): N:" + four_decimals(titled->centre_north) +
                    " E:" + four_decimals(titled->centre_east)) +
           "</title>";
  }
  // The same cross is drawn twice, a wide white one under a narrow black one, so that it keeps a
  // light edge on a dark ground.
  return out +
         "<path d=\"M-12,0H12M0,-12V12\" stroke=\"#ffffff\" stroke-width=\"5\"/>"
         "<path d=\"M-12,0H12M0,-12V12\" stroke=\"#000000\" stroke-width=\"2\"/></g>\n";
}

// A gone mark counts only as gone, because `all` is the number of elements in the scenery shown.
// Three polygon marks of which one is changed and one gone give all 2, changed 1, gone 1.
MarkCounts count_marks(const std::vector<Mark>& marks) {
  MarkCounts c;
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

namespace {

// "east-north-east" as "ENE".
std::string initials(std::string_view direction) {
  std::string out;
  for (size_t i = 0; i < direction.size(); ++i) {
    // The shift to upper case is plain arithmetic, so it holds only for words in lower-case a to
    // z.
    if (i == 0 || direction[i - 1] == '-') out += static_cast<char>(direction[i] - 'a' + 'A');
  }
  return out;
}

// The states of a stack's marks.
StackStates stack_states(const MapPlan& plan, const std::vector<size_t>& members) {
  // Plain marks are not counted; their number is what the stack's size leaves over. Five members
  // with 2 changed and 1 new have 2 plain ones. Alteration is apart from the state, and one
  // altered member is enough to set it.
  StackStates states;
  for (size_t i : members) {
    const Mark& m = plan.marks[i];
    if (m.state == MarkState::kChanged) ++states.changed;
    if (m.state == MarkState::kNew) ++states.added;
    if (m.state == MarkState::kGone) ++states.gone;
    states.altered = states.altered || m.element->altered;
  }
  return states;
}

// Holds the plan by reference, so the plan must live as long as the writer. One writer serves one
// write(), which gives its text away at the end.
class SvgWriter {
 public:
  explicit SvgWriter(const MapPlan& plan) : plan_(plan), counts_(count_marks(plan.marks)) {}

  std::string write(bool declaration) {
    out_.reserve(2000 + plan_.marks.size() * 400);
    if (declaration) out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const Canvas& canvas = plan_.canvas;
    const std::string width = px(canvas.page_width()), height = px(canvas.page_height());
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
            "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\"" +
            // In the page the picture fills the room it is given from its
            // top left corner.
            (declaration ? "" : " preserveAspectRatio=\"xMinYMin meet\"") +
            " font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" font-size=\"13\" "
            "fill=\"#222222\">\n";
    out_ += "<title>" + xml_text(heading()) + "</title>\n";
    out_ += "<rect width=\"" + width + "\" height=\"" + height +
            "\" fill=\"#ffffff\"/>\n";
    write_heading();
    // For the page's script: a stack's badge, and the strokes of its ring
    // for changed, new and gone marks.
    out_ += "<defs><g id=\"stack-look\">" + stack_badge(0, plan_.spacing, {}) + "</g>";
    // The ids ring-1 to ring-3 follow the order of this array.
    const MarkState rings[] = {MarkState::kChanged, MarkState::kNew, MarkState::kGone};
    for (size_t r = 0; r < 3; ++r) {
      out_ += "<path id=\"ring-" + std::to_string(r + 1) + "\" " + ring_stroke(rings[r]) + "/>";
    }
    out_ += "</defs>\n";
    for (size_t p = 0; p < plan_.panel_count(); ++p) write_panel(p);
    write_legend(plan_, counts_, out_);
    out_ += "</svg>\n";
    // A member is not moved by a plain return, so the move is spelled out to spare a copy of the
    // whole text.
    return std::move(out_);
  }

 private:
  std::string heading() const {
    return map_title(*plan_.shown, plan_.source);
  }

  // A line of `room` pixels in `font_size`, or smaller where its
  // characters, at a generous estimate of their width, would run past it.
  void fitted_line(double x, double y, double room, const std::string& line, double font_size,
                   const std::string& more) {
    // Counts characters, not bytes: UTF-8 continuation bytes, those of the form 10xxxxxx, are
    // skipped.
    size_t characters = 0;
    for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // A character is taken to be 0.72 of the font size wide. Forty characters in a room of 400
    // give 400 / 28.8 = 13.9, rounded down to 13, so a wanted size of 18 becomes 13. The count of
    // at least 1 avoids dividing by zero on an empty line.
    const double fitting = room / (0.72 * static_cast<double>(std::max<size_t>(characters, 1)));
    // Size 8 is the floor, so a very long line may still run past its room: 100 characters in 400
    // pixels would need 5 but get 8.
    const double size = std::max(8.0, std::min(font_size, std::floor(fitting)));
    out_ += svg_text(x, y, line, "font-size=\"" + number_text(size) + "\"" + more);
  }

  void write_heading() {
    // Leaves the same margin on the right as on the left.
    const double room = plan_.canvas.page_width() - 2 * kPlotLeft;
    fitted_line(kPlotLeft, 32, room, heading(), 18, " font-weight=\"bold\"");
    std::string line;
    int total = 0;
    for (int t = 1; t <= kTypeCount; ++t) {
      if (t > 1) line += ", ";
      line +=
          std::string(class_name(t)) + " " + std::to_string(counts_.all[static_cast<size_t>(t)]);
      // The total covers the scenery shown; elements found only in the source are not in `all`.
      total += counts_.all[static_cast<size_t>(t)];
    }
    line += "; " + std::to_string(total) + (total == 1 ? " element" : " elements");
    fitted_line(kPlotLeft, 58, room, line, 13, "");
  }

  void write_panel(size_t p) {
    const Panel& panel = plan_.panel(p);
    const Box& b = panel.box;
    out_ += p == 0 ? "<g id=\"plot\">\n"
                   : "<g class=\"inset\" id=\"inset-" + std::to_string(p) + "\">\n";
    out_ += "<rect x=\"" + px(b.left) + "\" y=\"" + px(b.top) + "\" width=\"" + px(b.width) +
            "\" height=\"" + px(b.height) + "\" fill=\"" + std::string(kPlotBackground) +
            "\" stroke=\"#999999\"/>\n";
    if (p > 0) write_inset_title(panel);
    // A frame of its own clips what lies outside the panel.
    const std::string area = px(b.left) + " " + px(b.top) + " " + px(b.width) + " " + px(b.height);
    // The view box equals the frame's own place and size, so coordinates inside it remain those of
    // the page and the nested element does nothing but clip.
    out_ += "<svg class=\"area\" x=\"" + px(b.left) + "\" y=\"" + px(b.top) + "\" width=\"" +
            px(b.width) + "\" height=\"" + px(b.height) + "\" viewBox=\"" + area + "\">\n";
    // The centre first, so that no mark lies under its cross. The plot
    // holds it even where it lies in an inset: hidden, for the page's
    // script to draw where the plot's frame puts it.
    if (panel.centre || p == 0) {
      std::string cross = centre_cross(panel.frame.x(plan_.shown->centre_east),
                                       panel.frame.y(plan_.shown->centre_north), plan_.shown,
                                       p == 0 ? "centre" : "");
      // The first ">" closes the opening tag of the group, so the attribute lands inside that tag.
      // This relies on centre_cross writing no ">" in its id or transform.
      if (!panel.centre) cross.insert(cross.find('>'), " display=\"none\"");
      out_ += cross;
    }
    // Indexed like the plan's marks, but filled from this panel's stacks only. A stack of one
    // stays unset, so its mark is drawn as itself.
    std::vector<bool> stacked(plan_.marks.size(), false);
    for (const auto& stack : plan_.stacks[p]) {
      if (stack.size() > 1) {
        for (size_t i : stack) stacked[i] = true;
      }
    }
    // Plain marks first, highlighted ones last.
    std::vector<size_t> order = panel.members;
    // SVG paints later elements over earlier ones, so a higher rank lies on top: plain 0, altered
    // but otherwise plain 1, gone 2, changed or new 3.
    auto rank = [&](size_t i) {
      const Mark& m = plan_.marks[i];
      if (m.state == MarkState::kPlain) return m.element->altered ? 1 : 0;
      return m.state == MarkState::kGone ? 2 : 3;
    };
    // The stable sort keeps marks of equal rank in the panel's order, so the same plan gives the
    // same text.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t c) { return rank(a) < rank(c); });
    out_ += "<g class=\"marks\" stroke=\"" + std::string(kOutline) + "\" stroke-width=\"" +
            (plan_.radius < 6 ? "0.75" : "1") + "\" stroke-linejoin=\"round\">\n";
    for (size_t i : order) write_mark(panel, i, stacked[i]);
    out_ += "</g>\n<g class=\"stacks\">\n";
    // Numbers only the stacks that get a badge, starting from 1 in each panel, so the plot's first
    // badge is s0-1.
    size_t number = 0;
    for (const auto& stack : plan_.stacks[p]) {
      if (stack.size() > 1) write_stack(panel, p, ++number, stack);
    }
    out_ += "</g>\n</svg>\n";
    if (p > 0) write_inset_scale(panel);
    out_ += "</g>\n";
  }

  // An inset may hold elements, the centre or both. With no elements the text is "the centre"
  // instead of "0 elements". The tooltip spells the direction out, while the visible line has only
  // its initials to fit the narrow box, as in "3 elements and the centre, 1200 units ENE".
  void write_inset_title(const Panel& panel) {
    const size_t count = panel.members.size();
    std::string what = count == 1 ? "1 element" : std::to_string(count) + " elements";
    if (count == 0) what = "the centre";
    if (count > 0 && panel.centre) what += " and the centre";
    const std::string away = distance_text(panel.distance) + " units ";
    out_ += "<g><title>" +
            xml_text(what + ", " + away + std::string(panel.direction) + " of the plot's middle") +
            "</title>";
    fitted_line(panel.box.left + 6, panel.box.top + 14, panel.box.width - 12,
                what + ", " + away + initials(panel.direction), 11, " font-weight=\"bold\"");
    out_ += "</g>\n";
  }

  void write_inset_scale(const Panel& panel) {
    // The bar takes at most a third of the box, which leaves room for its text on the right. In a
    // box 180 wide at 0.25 pixels a unit, 60 pixels would be 240 units, so the unit is 200 and the
    // bar 50 pixels.
    const double unit = scale_unit(panel.frame.scale, panel.box.width / 3);
    const double length = unit * panel.frame.scale;
    const double x0 = panel.box.left + 8, y = panel.box.top + panel.box.height - 8;
    out_ += "<path d=\"M" + px(x0) + "," + px(y - 4) + "V" + px(y) + "H" + px(x0 + length) + "V" +
            px(y - 4) + "\" stroke=\"#000000\" stroke-width=\"1.5\" fill=\"none\"/>\n";
    out_ += svg_text(x0 + length + 6, y, units(unit), "font-size=\"11\"");
  }

  void write_mark(const Panel& panel, size_t i, bool stacked) {
    const Mark& m = plan_.marks[i];
    const MapElement& e = *m.element;
    out_ += "<g class=\"mark";
    if (m.state == MarkState::kChanged) out_ += " changed";
    if (m.state == MarkState::kNew) out_ += " new";
    if (m.state == MarkState::kGone) out_ += " gone";
    if (e.altered) out_ += " altered";
    out_ += "\" id=\"m" + std::to_string(e.type) + "-" + std::to_string(e.number) +
            "\" transform=\"translate(" + px(panel.frame.x(e.east)) + " " +
            px(panel.frame.y(e.north)) + ")\"";
    if (m.state == MarkState::kGone) out_ += " opacity=\"0.45\"";
    // A stacked mark keeps its id, place and title in the document; only its display is off.
    if (stacked) out_ += " display=\"none\"";
    out_ += "><title>" + xml_text(element_title(e, m.state)) + "</title>";
    out_ += look(e);
    out_ += mark_ring(m.state, plan_.radius);
    out_ += "</g>\n";
  }

  // The drawing of a mark, made once for each type, colour and alteration.
  const std::string& look(const MapElement& e) {
    // Colour -1, meaning none, goes to slot 0 and colours 0 to 15 to slots 1 to 16. Neither type
    // nor colour is checked, so both must be in range.
    std::string& drawn =
        looks_[static_cast<size_t>(e.type)][static_cast<size_t>(e.colour + 1)][e.altered];
    // An empty string means not drawn yet. The radius is no part of the key because it is the same
    // for the whole plan, and the state's ring is left out because write_mark adds it for each
    // mark.
    if (drawn.empty()) drawn = mark_shape(e.type, plan_.radius, fill_of(e.colour), e.altered);
    return drawn;
  }

  void write_stack(const Panel& panel, size_t p, size_t number, const std::vector<size_t>& stack) {
    // The badge sits at the place of the stack's first member, not at an average of them all.
    const MapElement& lead = *plan_.marks[stack.front()].element;
    const StackStates states = stack_states(plan_, stack);
    out_ += "<g class=\"" + stack_classes(states) + "\" id=\"s" + std::to_string(p) + "-" +
            std::to_string(number) +
            "\" transform=\"translate(" + px(panel.frame.x(lead.east)) + " " +
            px(panel.frame.y(lead.north)) + ")\"><title>" +
            xml_text(stack_title(plan_.marks, stack)) + "</title>" +
            stack_badge(stack.size(), plan_.spacing, states) + "</g>\n";
  }

  const MapPlan& plan_;
  MarkCounts counts_;
  // By type, colour + 1 and alteration.
  std::string looks_[kTypeCount + 1][17][2];
  std::string out_;
};

}  // namespace

MapPlan plan_picture(const SceneryPicture& picture, bool grown) {
  std::vector<Mark> marks = plain_marks(picture);
  // The canvas has to be known before plan_map runs, so radius and spacing are worked out here
  // from the number of marks, with the same functions plan_map uses. The size must be read before
  // the marks are moved away below.
  const Canvas canvas =
      grown ? static_canvas(marks.size(), mark_spacing(mark_radius(marks.size()))) : Canvas{};
  return plan_map(picture, nullptr, std::move(marks), canvas);
}

MapPlan plan_run(const SceneryPicture& before, const SceneryPicture& after, bool grown) {
  std::vector<Mark> marks = pair_pictures(before, after);
  const Canvas canvas =
      grown ? static_canvas(marks.size(), mark_spacing(mark_radius(marks.size()))) : Canvas{};
  // The output is the scenery shown and the source comes second, the reverse of this function's
  // own parameters.
  return plan_map(after, &before, std::move(marks), canvas);
}

std::string svg_element(const MapPlan& plan) { return SvgWriter(plan).write(false); }

// The temporary plan lives until the end of the full expression, so the writer's reference to it
// holds throughout write().
std::string map_svg(const SceneryPicture& picture) {
  return SvgWriter(plan_picture(picture, true)).write(true);
}

std::string map_svg(const SceneryPicture& before, const SceneryPicture& after) {
  return SvgWriter(plan_run(before, after, true)).write(true);
}

}  // namespace vek
