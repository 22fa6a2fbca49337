#include "common/rounding.h"

#include <cmath>
#include <limits>

#include "common/bytes.h"
#include "common/fault.h"

namespace vek {

double round_half_even(double x) {
  if (!std::isfinite(x)) return x;
  const double f = std::floor(x);
  const double d = x - f;  // exact for every finite double
  if (d > 0.5) return f + 1;
  if (d < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

int nearest16_rounded(double x) {
  // Within the range the nearest integer is the truncated one or its
  // neighbour away from 0: the rest is exact, and a half goes to the even.
  if (x > -32769.0 && x < 32768.0) {
    int whole = static_cast<int>(x);
    const double rest = x - whole;
    if (rest > 0.5 || (rest == 0.5 && (whole & 1) != 0)) ++whole;
    if (rest < -0.5 || (rest == -0.5 && (whole & 1) != 0)) --whole;
    if (whole < -32768 || whole > 32767) raise_fatal(kOverflow);
    return whole;
  }
  const double r = round_half_even(x);
  if (!(r >= -32768.0 && r <= 32767.0)) raise_fatal(kOverflow);
  return static_cast<int>(r);
}

long nearest32(double x) {
  const double r = round_half_even(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) raise_fatal(kOverflow);
  return static_cast<long>(r);
}

int checked_byte(long value) {
  if (!is_byte(value)) raise_fatal(kIllegalFunctionCall);
  return static_cast<int>(value);
}

float to_single(double x) {
  if (std::isfinite(x) && std::fabs(x) > std::numeric_limits<float>::max()) {
    raise_fatal(kOverflow);
  }
  return static_cast<float>(x);
}

}  // namespace vek
