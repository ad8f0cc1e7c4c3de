#include "engine/power.h"

#include <cmath>
#include <cstdint>

namespace zw {

namespace {

// Largest exponent magnitude handled by repeated squaring.
constexpr Real kMaxIntegralExponent = 2147483647;

// Squares of base are formed only while bits of magnitude remain, so no square beyond the
// last one needed can overflow.
Real RaiseToMagnitude(Real base, std::uint32_t magnitude) {
  Real product = 1;
  Real square = base;
  while (magnitude != 0) {
    if (magnitude & 1u) product *= square;
    magnitude >>= 1;
    if (magnitude != 0) square *= square;
  }
  return product;
}

}  // namespace

Real Power(Real base, Real exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  const Real magnitude = std::fabs(exponent);
  if (exponent == std::trunc(exponent) && magnitude <= kMaxIntegralExponent) {
    const Real product = RaiseToMagnitude(base, static_cast<std::uint32_t>(magnitude));
    return exponent < 0 ? 1 / product : product;
  }
  return std::exp(exponent * std::log(base));
}

}  // namespace zw
