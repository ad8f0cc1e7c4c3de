#pragma once
// Base raised to Exponent, as the ^ operator computes it. Power shows its faults (overflow,
// 0 to a negative power, a negative base with a fractional exponent) in the fenv flags;
// PowerStep computes the same value and decides the same faults from the values instead.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "document/real.h"

namespace zw {

// Squares of base are formed only while bits of magnitude remain, so no square beyond the
// last one needed can overflow.
inline Real RaiseToMagnitude(Real base, std::uint32_t magnitude) {
  Real product = 1;
  Real square = base;
  while (magnitude != 0) {
    if (magnitude & 1u) product *= square;
    magnitude >>= 1;
    if (magnitude != 0) square *= square;
  }
  return product;
}

// How an exponent is raised to: Integral (a whole number of magnitude 1 to 2147483647, by
// repeated squaring), General (e^(exponent * ln base)), or Unusual (zero, subnormal,
// infinite, NaN or an encoding the FPU does not support: decided by the full rule).
// Read from the encoding, without rounding: rounding would switch the rounding mode.
enum class ExponentClass : std::uint8_t { Integral, General, Unusual };

inline ExponentClass ClassifyExponent(Real exponent, std::uint32_t& magnitude) {
  std::uint64_t mantissa;
  std::uint16_t signAndExponent;
  std::memcpy(&mantissa, &exponent, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&exponent) + 8, 2);
  const int biased = signAndExponent & 0x7FFF;
  if (biased == 0 || biased == 0x7FFF || (mantissa >> 63) == 0) return ExponentClass::Unusual;
  const int binaryExponent = biased - 16383;
  if (binaryExponent < 0 || binaryExponent > 30) return ExponentClass::General;
  const int fractionBits = 63 - binaryExponent;
  if ((mantissa & ((std::uint64_t{1} << fractionBits) - 1)) != 0) return ExponentClass::General;
  magnitude = static_cast<std::uint32_t>(mantissa >> fractionBits);
  return ExponentClass::Integral;
}

// A whole-number power, magnitude >= 1, into result; false when the step is undefined: NaN,
// an overflow of the steps (an infinite product from a finite base; once infinite it stays
// so), or an infinite reciprocal (of 0, a division by zero, or of a subnormal, an overflow).
// One comparison on the common path.
inline bool RaiseIntegral(Real base, std::uint32_t magnitude, bool negative, Real& result) {
  constexpr Real kInf = std::numeric_limits<Real>::infinity();
  if (base == 0 && !negative) {
    result = 0;
    return true;
  }
  const Real product = RaiseToMagnitude(base, magnitude);
  if (!(std::fabs(product) < kInf) && (std::isnan(product) || std::fabs(base) < kInf))
    return false;
  if (!negative) {
    result = product;
    return true;
  }
  const Real reciprocal = 1 / product;
  if (!(std::fabs(reciprocal) < kInf)) return false;
  result = reciprocal;
  return true;
}

Real Power(Real base, Real exponent);

// Power(base, exponent); fault is set when Power would have raised invalid operation,
// division by zero or overflow (and may be set when the value is NaN).
Real PowerStep(Real base, Real exponent, bool& fault);

}  // namespace zw
