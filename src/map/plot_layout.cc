#include "map/plot_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace vek {
namespace {

constexpr double kGap = 4;   // the far places lie beyond this many times the bulk's reach
constexpr double kGain = 4;  // and the bulk is drawn at least this many times larger
// Far places join a group within this part of their distance from the bulk.
constexpr double kGroupReach = 0.25;

constexpr std::array<std::string_view, 16> kDirections = {
    "north", "north-north-east", "north-east", "east-north-east",
    "east",  "east-south-east",  "south-east", "south-south-east",
    "south", "south-south-west", "south-west", "west-south-west",
    "west",  "west-north-west",  "north-west", "north-north-west",
};

struct Extent {
  double min_n = std::numeric_limits<double>::infinity(), max_n = -min_n, min_e = min_n,
         max_e = -min_n;
  void add(const Place& p) {
    min_n = std::min(min_n, p.north), max_n = std::max(max_n, p.north);
    min_e = std::min(min_e, p.east), max_e = std::max(max_e, p.east);
  }
  void add(const Extent& o) {
    min_n = std::min(min_n, o.min_n), max_n = std::max(max_n, o.max_n);
    min_e = std::min(min_e, o.min_e), max_e = std::max(max_e, o.max_e);
  }
  bool flat() const { return max_n == min_n && max_e == min_e; }
  // The larger of the north and east distances from `p` to the box, 0 inside.
  double reach(const Place& p) const {
    return std::max({min_n - p.north, p.north - max_n, min_e - p.east, p.east - max_e, 0.0});
  }
  double reach(const Extent& o) const {
    return std::max({min_n - o.max_n, o.min_n - max_n, min_e - o.max_e, o.min_e - max_e, 0.0});
  }
  Place middle() const { return {(min_n + max_n) / 2, (min_e + max_e) / 2}; }
};

Frame fit(const Extent& x, const Box& content, double room) {
  const double inf = std::numeric_limits<double>::infinity();
  const double across = content.width - 2 * room, down = content.height - 2 * room;
  double scale = std::min(x.max_e > x.min_e ? across / (x.max_e - x.min_e) : inf,
                          x.max_n > x.min_n ? down / (x.max_n - x.min_n) : inf);
  if (scale == inf) scale = std::min(across, down);
  const Place mid = x.middle();
  return {content.left + content.width / 2, content.top + content.height / 2, mid.north, mid.east,
          scale};
}

double median(std::vector<double> values) {
  const auto at = values.begin() + static_cast<long>((values.size() - 1) / 2);
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

struct Group {
  Extent extent;
  std::vector<size_t> members;
};

// The far places (index `centre_index` is the centre), in order of their
// distance `d` from the bulk, gathered into at most kMaxInsets groups.
std::vector<Group> gather_far(const std::vector<size_t>& far, const std::vector<Place>& at,
                              const std::vector<double>& d) {
  std::vector<Group> groups;
  for (size_t i : far) {
    auto near = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
      return g.extent.reach(at[i]) <= kGroupReach * d[i];
    });
    if (near == groups.end()) near = groups.insert(groups.end(), Group{});
    near->extent.add(at[i]);
    near->members.push_back(i);
  }
  while (groups.size() > static_cast<size_t>(kMaxInsets)) {
    size_t a = 0, b = 1;
    double closest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < groups.size(); ++i) {
      for (size_t j = i + 1; j < groups.size(); ++j) {
        const double r = groups[i].extent.reach(groups[j].extent);
        if (r < closest) closest = r, a = i, b = j;
      }
    }
    groups[a].extent.add(groups[b].extent);
    groups[a].members.insert(groups[a].members.end(), groups[b].members.begin(),
                             groups[b].members.end());
    groups.erase(groups.begin() + static_cast<long>(b));
  }
  for (Group& g : groups) std::sort(g.members.begin(), g.members.end());
  return groups;
}

std::string_view direction(double north, double east) {
  double bearing = std::atan2(east, north) * 180 / std::numbers::pi;
  if (bearing < 0) bearing += 360;
  return kDirections[static_cast<size_t>(std::lround(bearing / 22.5)) % kDirections.size()];
}

// Everything in one plot of the full height.
PlotLayout whole_plot(size_t n, const Extent& everything, const Box& tall) {
  PlotLayout layout;
  layout.plot.box = layout.plot.content = tall;
  layout.plot.frame = layout.all = fit(everything, tall, kPlotMargin);
  layout.plot.members.resize(n);
  for (size_t i = 0; i < n; ++i) layout.plot.members[i] = i;
  layout.plot.centre = true;
  return layout;
}

// Every place and, last, the centre (`at`), with the distance `d` of each
// from the places' median, and the indexes of the places nearest first.
struct Spread {
  std::vector<Place> at;
  std::vector<double> d;
  std::vector<size_t> order;
};

Spread spread_from_median(const std::vector<Place>& places, Place centre) {
  const size_t n = places.size();
  Spread spread;
  spread.at = places;
  spread.at.push_back(centre);
  std::vector<double> norths, easts;
  for (const Place& p : places) norths.push_back(p.north), easts.push_back(p.east);
  const Place mid{median(norths), median(easts)};
  for (const Place& p : spread.at)
    spread.d.push_back(std::max(std::abs(p.north - mid.north), std::abs(p.east - mid.east)));
  spread.order.resize(n);
  for (size_t i = 0; i < n; ++i) spread.order[i] = i;
  const std::vector<double>& d = spread.d;
  std::stable_sort(spread.order.begin(), spread.order.end(),
                   [&](size_t a, size_t b) { return d[a] < d[b]; });
  return spread;
}

// The `size` nearest places, with the centre or without it.
struct Bulk {
  size_t size = 0;
  bool has_centre = false;
  Extent extent;
};

// The bulk is the k nearest places; beyond the last of them, the next
// place or, after all of them, the centre. None when no k fits.
std::optional<Bulk> choose_bulk(const Spread& spread, const Box& short_plot, double all_scale) {
  const std::vector<double>& d = spread.d;
  const std::vector<size_t>& order = spread.order;
  const size_t n = order.size();
  for (size_t k = (3 * n + 3) / 4; k <= n; ++k) {
    const double next = k < n ? d[order[k]] : d[n];
    if (!(next > kGap * d[order[k - 1]])) continue;
    Extent near;
    for (size_t i = 0; i < k; ++i) near.add(spread.at[order[i]]);
    if (near.flat()) continue;
    Extent with_centre = near;
    with_centre.add(spread.at[n]);
    for (const bool keep_centre : {k < n, false}) {
      const Extent& x = keep_centre ? with_centre : near;
      if (fit(x, short_plot, kPlotMargin).scale >= kGain * all_scale) {
        return Bulk{k, keep_centre, x};
      }
    }
  }
  return std::nullopt;
}

// The plot fitted to the bulk, and the far places (the centre's index
// among them when it is far too), in order of their distance.
struct FarSplit {
  Panel plot;
  std::vector<size_t> far;
};

FarSplit split_off_far(const Spread& spread, const Bulk& bulk, const Box& short_plot,
                       double room) {
  const std::vector<Place>& at = spread.at;
  const size_t n = spread.order.size();
  const Place centre = at[n];
  FarSplit split;
  Panel& plot = split.plot;
  plot.box = plot.content = short_plot;
  plot.frame = fit(bulk.extent, short_plot, kPlotMargin);
  // Far places that the bulk's frame still puts inside the plot stay there.
  for (size_t k = 0; k < n; ++k) {
    const size_t i = spread.order[k];
    if (k < bulk.size ||
        short_plot.holds(plot.frame.x(at[i].east), plot.frame.y(at[i].north), room)) {
      plot.members.push_back(i);
    } else {
      split.far.push_back(i);
    }
  }
  std::sort(plot.members.begin(), plot.members.end());
  plot.centre = bulk.has_centre ||
                short_plot.holds(plot.frame.x(centre.east), plot.frame.y(centre.north), room);
  if (!plot.centre) {
    const std::vector<double>& d = spread.d;
    const auto later = std::find_if(split.far.begin(), split.far.end(),
                                    [&](size_t i) { return d[i] > d[n]; });
    split.far.insert(later, n);
  }
  return split;
}

// An inset for each group, nearest the middle of the plot's frame first,
// side by side below the plot; `centre_index` stands for the centre.
std::vector<Panel> make_insets(std::vector<Group> groups, const Frame& plot_frame,
                               const Canvas& canvas, double room, size_t centre_index) {
  const Place from{plot_frame.mid_north, plot_frame.mid_east};
  auto distance = [&](const Group& g) {
    const Place to = g.extent.middle();
    return std::hypot(to.north - from.north, to.east - from.east);
  };
  std::stable_sort(groups.begin(), groups.end(),
                   [&](const Group& a, const Group& b) { return distance(a) < distance(b); });
  const double count = static_cast<double>(groups.size());
  const double width = (canvas.plot_width() - kInsetGap * (count - 1)) / count;
  std::vector<Panel> insets;
  for (size_t g = 0; g < groups.size(); ++g) {
    Panel inset;
    inset.box = {kPlotLeft + static_cast<double>(g) * (width + kInsetGap), canvas.inset_top(),
                 width, canvas.inset_height()};
    inset.content = {inset.box.left, inset.box.top + kInsetTitleHeight, width,
                     canvas.inset_height() - kInsetTitleHeight - kInsetScaleHeight};
    inset.frame = fit(groups[g].extent, inset.content, room);
    for (size_t i : groups[g].members) {
      if (i == centre_index) {
        inset.centre = true;
      } else {
        inset.members.push_back(i);
      }
    }
    const Place to = groups[g].extent.middle();
    inset.distance = distance(groups[g]);
    inset.direction = direction(to.north - from.north, to.east - from.east);
    insets.push_back(std::move(inset));
  }
  return insets;
}

}  // namespace

Frame fit_frame(const std::vector<Place>& places, const Box& content, double room) {
  Extent x;
  for (const Place& p : places) x.add(p);
  return fit(x, content, room);
}

Canvas static_canvas(size_t marks, double spacing) {
  const double room = 6 * static_cast<double>(marks) * spacing * spacing;
  Canvas canvas;
  canvas.growth = std::clamp(std::sqrt(room / (kPlotWidth * kShortPlotHeight)), 1.0, 3.0);
  return canvas;
}

PlotLayout lay_out_plot(const std::vector<Place>& places, Place centre, double room,
                        const Canvas& canvas) {
  const size_t n = places.size();
  const Box tall{kPlotLeft, kPlotTop, canvas.plot_width(), canvas.plot_height()};
  const Box short_plot{kPlotLeft, kPlotTop, canvas.plot_width(), canvas.short_plot_height()};
  Extent everything;
  for (const Place& p : places) everything.add(p);
  everything.add(centre);
  if (n < 4) return whole_plot(n, everything, tall);

  const Spread spread = spread_from_median(places, centre);
  const double all_scale = fit(everything, short_plot, kPlotMargin).scale;
  const std::optional<Bulk> bulk = choose_bulk(spread, short_plot, all_scale);
  if (!bulk) return whole_plot(n, everything, tall);

  PlotLayout layout;
  layout.all = fit(everything, short_plot, kPlotMargin);
  FarSplit split = split_off_far(spread, *bulk, short_plot, room);
  layout.plot = std::move(split.plot);
  layout.insets = make_insets(gather_far(split.far, spread.at, spread.d), layout.plot.frame,
                              canvas, room, n);
  return layout;
}

}  // namespace vek
