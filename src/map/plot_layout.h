// Where a map draws its elements: the bulk of them in the plot, at a scale
// fitted to where they are, and each group that lies far from the bulk in
// an inset panel below the plot, at a scale of its own, titled with its
// direction and distance from the bulk.
#ifndef VEK_MAP_PLOT_LAYOUT_H_
#define VEK_MAP_PLOT_LAYOUT_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace vek {

// The page, in pixels: the title above, the plot (and the insets below
// it) on the left, the legend in a column of its own on the right.
inline constexpr double kPageWidth = 1120, kPageHeight = 800;
inline constexpr double kPlotLeft = 20, kPlotTop = 76, kPlotWidth = 800, kPlotHeight = 704;
// With insets the plot is shortened to make room for their row.
inline constexpr double kShortPlotHeight = 504, kInsetTop = 592, kInsetHeight = 188, kInsetGap = 12;
// Room between the outermost marks and the plot's edge.
inline constexpr double kPlotMargin = 28;
// An inset's title line above its marks and its scale bar below them.
inline constexpr double kInsetTitleHeight = 20, kInsetScaleHeight = 20;
inline constexpr int kMaxInsets = 4;

// The room a picture is laid out in: at its least the page above; for a
// static picture of many marks the plot grows by `growth` across and down
// (the legend beside it, the insets below it growing with it), so that
// fewer of its marks sit in stacks.
struct Canvas {
  double growth = 1;
  double plot_width() const { return kPlotWidth * growth; }
  double plot_height() const { return kPlotHeight * growth; }
  double short_plot_height() const { return kShortPlotHeight * growth; }
  double inset_top() const { return kPlotTop + short_plot_height() + kInsetGap; }
  double inset_height() const { return plot_height() - short_plot_height() - kInsetGap; }
  double legend_left() const { return kPlotLeft + plot_width() + 20; }
  double page_width() const { return legend_left() + 280; }
  double page_height() const { return kPlotTop + plot_height() + 20; }
};

// The canvas of a static picture of `marks` marks kept `spacing` apart:
// the least page while its shortened plot has room for six squares of
// `spacing` a mark, else grown until it has, up to three times across and
// down (2,720 by 2,208 pixels).
Canvas static_canvas(size_t marks, double spacing);

struct Place {
  double north = 0, east = 0;
};

// North and east to the page: (mid_north, mid_east) at the page point
// (x0, y0), `scale` pixels a unit, north up.
struct Frame {
  double x0 = 0, y0 = 0, mid_north = 0, mid_east = 0, scale = 1;
  double x(double east) const { return x0 + (east - mid_east) * scale; }
  double y(double north) const { return y0 - (north - mid_north) * scale; }
};

struct Box {
  double left = 0, top = 0, width = 0, height = 0;
  // Whether (x, y) lies inside, at least `room` from every edge.
  bool holds(double x, double y, double room) const {
    return x >= left + room && x <= left + width - room && y >= top + room &&
           y <= top + height - room;
  }
};

// The plot or an inset.
struct Panel {
  Box box;      // the whole panel on the page
  Box content;  // where its marks go (an inset's title and scale bar apart)
  Frame frame;
  std::vector<size_t> members;  // the indexes of the places it draws, ascending
  bool centre = false;          // the header's centre is drawn in it
  // An inset: from the middle of the plot's frame to the middle of its group.
  double distance = 0;
  std::string_view direction;  // one of the 16 points: "east-north-east"
};

struct PlotLayout {
  Panel plot;
  std::vector<Panel> insets;  // nearest first
  Frame all;                  // the plot's frame fitted to every place and the centre
};

// Lays out `places` and the header's `centre`, with `room` pixels kept
// free around each place for its mark. The plot is fitted to the bulk: the
// places nearest the median place, at least three quarters of them, when
// the rest lie beyond a gap more than four times the bulk's reach and
// fitting the plot to the bulk draws it at least four times larger than
// fitting it to everything. Every other place is in the plot too where
// the bulk's frame puts it inside, and else in the inset of its group:
// places near each other against their distance from the bulk, groups
// merged, nearest first, until there are no more than four. The centre is
// one more place, in the bulk where that keeps the gain: a centre far
// from every element has an inset of its own.
PlotLayout lay_out_plot(const std::vector<Place>& places, Place centre, double room,
                        const Canvas& canvas = {});

// The frame that fits the box of `places` into `content`, `room` kept
// free at each edge, one scale for both axes, the box centred; a box
// without width and height is taken as one unit across.
Frame fit_frame(const std::vector<Place>& places, const Box& content, double room);

}  // namespace vek
#endif  // VEK_MAP_PLOT_LAYOUT_H_
