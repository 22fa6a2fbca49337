/*
 * Builds the HTML page as one string: style, tool bar, the inline SVG map, a block of JSON facts
 * and the script. Both map_page overloads make a MapPlan and hand it to page(), which has
 * svg_element draw it and page_data describe it. Drawing and data agree because they come from the
 * same plan, and a mark's place in the JSON array is its index in the plan's marks. The plan
 * points to the caller's pictures, which must stay alive until the string is finished.
 */
#include "map/map_page.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "map/map_labels.h"
#include "map/map_svg.h"
#include "map/mark_look.h"
#include "map/page_assets.h"
#include "map/xml_text.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

// The shortest text that reads back as the same double.
void number(std::string& out, double v) {
  // The shortest form of a double needs at most 24 characters, so the buffer is large enough.
  // to_chars ignores the locale, so the decimal sign is a point, as JSON requires. On an error the
  // range is empty and nothing is appended.
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, v);
  out.append(text, error == std::errc() ? end : text);
}

// A JSON string that no HTML parser ends early: "<", ">" and "&" escaped.
void json_string(std::string& out, std::string_view s) {
  out += '"';
  for (const char c : s) {
    // Compared as a signed char, a byte of 0x80 or more could be negative and pass for a control
    // character. As unsigned it falls through to the last branch, so UTF-8 text is copied
    // unchanged.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// The values have no keys, so their order is the format: left, top, width, height. A change here
// has to be matched wherever the array is read.
void box(std::string& out, const Box& b) {
  out += '[';
  number(out, b.left), out += ',', number(out, b.top), out += ',';
  number(out, b.width), out += ',', number(out, b.height), out += ']';
}

// Order is the format here too: the page point x0, y0, then the middle's north and east, then the
// scale.
void frame(std::string& out, const Frame& f) {
  out += '[';
  number(out, f.x0), out += ',', number(out, f.y0), out += ',';
  number(out, f.mid_north), out += ',', number(out, f.mid_east), out += ',';
  number(out, f.scale), out += ']';
}

// Each mark's facts: type, number, north, east, state, altered, its line,
// the source's line, what --diff says changed, what a station holds.
void marks_data(const MapPlan& plan, std::string& out) {
  for (size_t i = 0; i < plan.marks.size(); ++i) {
    const Mark& m = plan.marks[i];
    const MapElement& e = *m.element;
    if (i > 0) out += ",\n";
    out += '[' + std::to_string(e.type) + ',' + std::to_string(e.number) + ',';
    number(out, e.north);
    out += ',';
    number(out, e.east);
    // The state goes out as the enumerator's number, so reordering MarkState changes the page's
    // data.
    out += ',' + std::to_string(static_cast<int>(m.state)) + ',' + (e.altered ? "1" : "0") + ',';
    json_string(out, e.inventory);
    out += ',';
    json_string(out, m.before != nullptr ? m.before->inventory : "");
    out += ",[";
    for (size_t k = 0; k < e.changes.size(); ++k) {
      if (k > 0) out += ',';
      json_string(out, e.changes[k]);
    }
    out += "],";
    json_string(out, e.station);
    out += ']';
  }
}

// What the script knows of the map: its panels, the marks' facts in the
// plan's order (the order the stacks are gathered in) and their lines.
std::string page_data(const MapPlan& plan) {
  std::string out = "{\"run\":";
  out += plan.source != nullptr ? "true" : "false";
  out += ",\"types\":[";
  // This array starts at 0 while types start at 1, so the name of type t is at index t - 1.
  for (int t = 1; t <= kTypeCount; ++t) {
    if (t > 1) out += ',';
    json_string(out, class_name(t));
  }
  out += "],\"radius\":";
  number(out, plan.radius);
  out += ",\"spacing\":";
  number(out, plan.spacing);
  // The leading 0 fills index 0, so that the number of digits is the index: entry 2 is the font
  // size for a count such as 25. Sizes are given for one to seven digits.
  out += ",\"stackFont\":[0";
  for (size_t digits = 1; digits <= 7; ++digits) {
    out += ',';
    number(out, stack_font_size(digits, plan.spacing));
  }
  out += "],\"centre\":[";
  number(out, plan.shown->centre_north);
  out += ',';
  number(out, plan.shown->centre_east);
  out += "],\"plot\":{\"box\":";
  box(out, plan.layout.plot.box);
  out += ",\"frame\":";
  frame(out, plan.layout.plot.frame);
  // The plot has two frames for the same box: the one it is drawn with and the layout's `all`.
  out += ",\"all\":";
  frame(out, plan.layout.all);
  out += "},\"insets\":[";
  for (size_t i = 0; i < plan.layout.insets.size(); ++i) {
    const Panel& inset = plan.layout.insets[i];
    if (i > 0) out += ',';
    out += "{\"box\":";
    box(out, inset.box);
    out += ",\"frame\":";
    frame(out, inset.frame);
    out += ",\"centre\":";
    out += inset.centre ? "true" : "false";
    out += ",\"members\":[";
    // Members are indexes into the plan's marks. They hold for the "marks" array below because
    // marks_data writes it in that order and skips none.
    for (size_t k = 0; k < inset.members.size(); ++k) {
      if (k > 0) out += ',';
      out += std::to_string(inset.members[k]);
    }
    out += "]}";
  }
  out += "],\"marks\":[";
  marks_data(plan, out);
  out += "]}";
  return out;
}

std::string page(const MapPlan& plan) {
  const std::string title = map_title(*plan.shown, plan.source);
  std::string out;
  // Only an estimate to spare reallocations; the string grows past it when needed.
  out.reserve(40000 + plan.marks.size() * 600);
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  // Nothing but the page's own script and style, and no request anywhere;
  // the picture the PNG button draws is the page's own, as a data: URL.
  out +=
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src data:\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  // The title contains the name the user gave, so it is escaped before it goes into the markup.
  out += "<title>" + xml_text(title) + "</title>\n<style>\n";
  out += kPageStyle;
  out += "</style>\n</head>\n<body>\n";
  // The tool bar and the details panel start hidden, so that a page whose script does not run
  // shows no dead controls.
  out +=
      "<form id=\"tools\" hidden>\n"
      "<span class=\"group\"><button type=\"button\" id=\"zoom-in\" title=\"zoom in\">+</button>"
      "<button type=\"button\" id=\"zoom-out\" title=\"zoom out\">\xE2\x88\x92</button>"
      "<button type=\"button\" id=\"fit-all\">fit all</button>"
      "<button type=\"button\" id=\"fit-bulk\">fit the bulk</button>"
      "<button type=\"button\" id=\"save-png\" title=\"save the view as a PNG picture\">"
      "PNG</button><button type=\"button\" id=\"show-legend\">legend</button></span>\n"
      "<span class=\"group\"><input id=\"search\" type=\"search\" placeholder=\"polygon 12, or "
      "12\" "
      "aria-label=\"find an element\" autocomplete=\"off\"><button "
      "id=\"find\">find</button></span>\n"
      "<span class=\"group\" id=\"type-toggles\"></span>\n"
      "<span class=\"group\" id=\"state-toggles\"></span>\n"
      "<span id=\"readout\" aria-live=\"off\"></span>\n"
      "</form>\n";
  out += "<div id=\"main\">\n<div id=\"map\">\n";
  out += svg_element(plan);
  out +=
      "</div>\n<aside id=\"details\" hidden><p class=\"hint\">Click a mark or a stack to see "
      "its inventory lines.</p></aside>\n</div>\n";
  // The JSON type keeps the browser from running the block. It stands before the script because an
  // inline script runs as soon as it is parsed and can find only what precedes it.
  out += "<script type=\"application/json\" id=\"vek-data\">";
  out += page_data(plan);
  out += "</script>\n<script>\n";
  out += kPageScript;
  out += "</script>\n</body>\n</html>\n";
  return out;
}

}  // namespace

std::string map_page(const SceneryPicture& picture) { return page(plan_picture(picture)); }

std::string map_page(const SceneryPicture& before, const SceneryPicture& after) {
  return page(plan_run(before, after));
}

}  // namespace vek
