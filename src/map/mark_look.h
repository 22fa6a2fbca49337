// How a map draws a mark: a shape for each element type, filled with its
// day colour, marked with an asterisk where VEK altered it, ringed where a run changed or
// added it; and the badge of a stack with its count.
#ifndef VEK_MAP_MARK_LOOK_H_
#define VEK_MAP_MARK_LOOK_H_

#include <string>
#include <string_view>

#include "map/pairing.h"

namespace vek {

inline constexpr std::string_view kOutline = "#333333";
inline constexpr std::string_view kChangedRing = "#ff5a00";
inline constexpr std::string_view kNewRing = "#0094d4";
inline constexpr std::string_view kGoneRing = "#777777";
inline constexpr std::string_view kPlotBackground = "#f6f6f1";

// A number as the page writes a length: two decimals.
std::string px(double v);

// Smaller marks where there are many, so that a crowded map stays legible.
double mark_radius(size_t count);

// The room a mark of half size `radius` takes, its ring included, across
// and down: marks and stacks are kept this far apart.
inline double mark_spacing(double radius) { return 2 * (radius + 6); }

// The drawing of a mark of `type` around (0, 0), `r` its half size; an
// altered one with its asterisk.
std::string mark_shape(int type, double r, std::string_view fill, bool altered);

// The stroke of the ring of a changed, new or gone mark, as attributes:
// its colour, width and dashes; "" for a plain one.
std::string ring_stroke(MarkState state);

// The ring of a changed, new or gone mark around (0, 0); "" for a plain one.
std::string mark_ring(MarkState state, double r);

// How many of a stack's marks are in each state that a ring shows.
struct StackStates {
  size_t changed = 0, added = 0, gone = 0;
  bool altered = false;  // one of them holds the altered mark
};

// The classes of a stack's badge: "stack", then the states of its marks
// as the marks' own classes ("changed", "new", "gone", "altered").
std::string stack_classes(const StackStates& states);

// The ring of a stack around (0, 0) at radius `r`: an arc for each state
// its marks are in, in the ring's stroke, changed, new and gone in turn
// clockwise from the top, each as long as its share of those marks; ""
// where none is changed, new or gone. The page's script draws the same.
std::string stack_ring(const StackStates& states, double r);

// The badge of a stack of `count` marks around (0, 0), within a square of
// `spacing`: its count, and its ring.
std::string stack_badge(size_t count, double spacing, const StackStates& states);

// The font size of a stack's count of `digits` digits.
double stack_font_size(size_t digits, double spacing);

}  // namespace vek
#endif  // VEK_MAP_MARK_LOOK_H_
