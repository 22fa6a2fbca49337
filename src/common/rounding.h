// Reals to integers: the nearest integer with ties to the even neighbour,
// and the checked narrowings to the widths that values are held in.
#ifndef VEK_COMMON_ROUNDING_H_
#define VEK_COMMON_ROUNDING_H_

namespace vek {

// The nearest integer to `x`, an exact half going to the even neighbour.
double round_half_even(double x);

// `x` rounded ties-to-even and held as a 16-bit integer; outside
// -32768..32767 (or not a number) it is the fatal fault "Overflow".
int nearest16_rounded(double x);
// The same; a whole number in the range, the common value, is itself.
inline int nearest16(double x) {
  if (x > -32769.0 && x < 32768.0) {
    const int whole = static_cast<int>(x);
    if (whole == x) return whole;
  }
  return nearest16_rounded(x);
}

// `x` rounded ties-to-even and held as a 32-bit integer, else "Overflow".
long nearest32(double x);

// `value` as one byte; outside 0..255 it is "Illegal function call".
int checked_byte(long value);

// `x` as a 32-bit real; a finite `x` too large for it is "Overflow".
float to_single(double x);

}  // namespace vek
#endif  // VEK_COMMON_ROUNDING_H_
