// The legend column of the map: element types and their counts, what the
// marks mean, the day colours and the plot's scale.
#include <string>

#include "map/map_labels.h"
#include "map/mark_look.h"
#include "map/palette.h"
#include "map/svg_writing.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

// A sample mark in the legend, drawn with the marks' outline.
std::string sample(double legend_x, int type, double y, std::string_view fill, bool altered,
                   MarkState state) {
  // `y` is the baseline of the row's text, so the mark's centre is set 4.5 above it to sit level
  // with the words. The group carries the stroke, and the shape and its ring are both drawn around
  // the group's origin at half size 6, whatever radius the map's own marks have.
  return "<g transform=\"translate(" + px(legend_x + 12) + " " + px(y - 4.5) + ")\" stroke=\"" +
         std::string(kOutline) + "\" stroke-width=\"1\">" + mark_shape(type, 6, fill, altered) +
         mark_ring(state, 6) + "</g>\n";
}

// The element types with their counts, from `y`; the `y` after them.
double write_types(const MapPlan& plan, const MarkCounts& counts, double legend_x, double y,
                   std::string& out) {
  // Without a source there is nothing to compare with, so the table then has the single count
  // column.
  const bool run = plan.source != nullptr;
  out += svg_text(legend_x, y, "Element types", "font-weight=\"bold\"");
  y += 20;
  const std::string small = "font-size=\"11\" text-anchor=\"end\" fill=\"#555555\"";
  out += svg_text(legend_x + 140, y, "count", small);
  if (run) {
    out += svg_text(legend_x + 196, y, "changed", small);
    out += svg_text(legend_x + 246, y, "new", small);
  }
  // Types are numbered from 1, so `t` indexes the count arrays directly. A type with no elements
  // still gets its row, which keeps the table's height the same for every map.
  for (int t = 1; t <= kTypeCount; ++t) {
    const size_t i = static_cast<size_t>(t);
    y += 20;
    // A type that has a colour byte is shown in one sample colour, the others in the fill that the
    // "grey" line at the end of write_marks explains.
    out += sample(legend_x, t, y, has_colour_byte(t) ? kPalette[5].fill : kNoColourFill, false,
                  MarkState::kPlain);
    out += svg_text(legend_x + 28, y, class_name(t));
    out += svg_text(legend_x + 140, y, std::to_string(counts.all[i]), "text-anchor=\"end\"");
    if (run) {
      out += svg_text(legend_x + 196, y, std::to_string(counts.changed[i]), "text-anchor=\"end\"");
      out += svg_text(legend_x + 246, y, std::to_string(counts.added[i]), "text-anchor=\"end\"");
    }
  }
  // This is the baseline of the last row, not the next free line; the caller adds the gap. With
  // nine types it lies 200 below the `y` passed in: 20 for the column heads and 9 times 20 for the
  // rows.
  return y;
}

// What the marks, the stacks and the cross mean, from `y`; the `y` after.
double write_marks(const MapPlan& plan, const MarkCounts& counts, double legend_x, double y,
                   std::string& out) {
  const bool run = plan.source != nullptr;
  out += svg_text(legend_x, y, "Marks", "font-weight=\"bold\"");
  y += 22;
  out += sample(legend_x, kPolygon, y, kPalette[5].fill, true, MarkState::kPlain);
  out += svg_text(legend_x + 28, y, "altered by VEK (****)");
  if (run) {
    y += 22;
    out += sample(legend_x, kPolygon, y, kPalette[5].fill, false, MarkState::kChanged);
    out += svg_text(legend_x + 28, y, "changed by the run");
    y += 22;
    out += sample(legend_x, kPolygon, y, kPalette[5].fill, false, MarkState::kNew);
    out += svg_text(legend_x + 28, y, "new in the output");
    int gone = 0;
    // Elements found only in the source have no column in the type table, since count_marks leaves
    // them out of `all`; this sum over the types is where the legend accounts for them.
    for (int g : counts.gone) gone += g;
    y += 22;
    out += sample(legend_x, kPolygon, y, kPalette[5].fill, false, MarkState::kGone);
    out += svg_text(legend_x + 28, y, "only in the source: " + std::to_string(gone));
  }
  y += 24;
  out += "<g transform=\"translate(" + px(legend_x + 12) + " " + px(y - 4.5) + ")\">" +
         stack_badge(3, 22, {}) + "</g>\n";
  out += svg_text(legend_x + 28, y, "a stack: marks too close to tell apart");
  if (run) {
    // Two of its three changed, one new.
    y += 24;
    StackStates states;
    states.changed = 2;
    states.added = 1;
    out += "<g transform=\"translate(" + px(legend_x + 12) + " " + px(y - 4.5) + ")\">" +
           stack_badge(3, 22, states) + "</g>\n";
    out += svg_text(legend_x + 28, y, "its ring: the share of each state");
  }
  y += 24;
  // The null picture leaves out the tooltip with the coordinates, as this cross is only a sample.
  out += centre_cross(legend_x + 12, y - 4.5, nullptr);
  out += svg_text(legend_x + 28, y, "centre (from the header)");
  y += 22;
  out += svg_text(legend_x + 28, y, "grey: a type without colour", "fill=\"#555555\"");
  return y;
}

// The day colours and the plot's scale, from `y`.
void write_colours_and_scale(const MapPlan& plan, double legend_x, double y, std::string& out) {
  out += svg_text(legend_x, y, "Day colours", "font-weight=\"bold\"");
  y += 4;
  for (size_t c = 0; c < kPalette.size(); ++c) {
    // Colours fill two columns of eight, downwards. Colour 10 goes to the right column, 130
    // further on, in row 10 % 8 + 1 = 3, at y + 57. A palette of more than 16 would draw colour 16
    // over colour 8.
    const double cx = legend_x + (c < 8 ? 0.0 : 130.0);
    const double cy = y + 19.0 * static_cast<double>(c % 8 + 1);
    out += "<rect x=\"" + px(cx + 6) + "\" y=\"" + px(cy - 10) +
           "\" width=\"12\" height=\"12\" fill=\"" + std::string(kPalette[c].fill) +
           "\" stroke=\"#333333\"/>\n";
    out += svg_text(cx + 24, cy, std::to_string(c) + " " + std::string(kPalette[c].name));
  }
  // Steps past the eight rows of 19 pixels and leaves a gap of 30; it must follow the row height
  // and row count used in the loop.
  y += 8 * 19 + 30;
  out += svg_text(legend_x, y, plan.layout.insets.empty() ? "Scale" : "Scale of the plot",
                  "font-weight=\"bold\"");
  const double scale = plan.layout.plot.frame.scale;
  // The bar stands for a round number of units and is at most 200 pixels long. At 0.03 pixels a
  // unit, 200 pixels would be about 6667 units, so the unit is 5000 and the bar 150 pixels. Insets
  // have scales of their own, written by write_inset_scale.
  const double unit = scale_unit(scale, 200);
  const double length = unit * scale;
  y += 16;
  const double x0 = legend_x + 6;
  out += "<path id=\"scale-bar\" d=\"M" + px(x0) + "," + px(y - 5) + "V" + px(y + 5) + "M" +
         px(x0) + "," + px(y) + "H" + px(x0 + length) + "M" + px(x0 + length) + "," + px(y - 5) +
         "V" + px(y + 5) + "\" stroke=\"#000000\" stroke-width=\"2\" fill=\"none\"/>\n";
  y += 20;
  out += svg_text(x0, y, units(unit) + " of north and east", "id=\"scale-text\"");
  y += 18;
  out += svg_text(x0, y, "north up, east to the right", "fill=\"#555555\"");
}

}  // namespace

// The sections are stacked by passing `y` along: each returns the baseline of its last line and
// the next starts a fixed gap below it. The extra lines of a run therefore push down what follows
// without other changes.
void write_legend(const MapPlan& plan, const MarkCounts& counts, std::string& out) {
  const double legend_x = plan.canvas.legend_left();
  out += "<g id=\"legend\">\n";
  double y = write_types(plan, counts, legend_x, kPlotTop + 14, out);
  y = write_marks(plan, counts, legend_x, y + 34, out);
  write_colours_and_scale(plan, legend_x, y + 30, out);
  out += "</g>\n";
}

}  // namespace vek
