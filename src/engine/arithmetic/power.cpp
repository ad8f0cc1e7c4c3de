#include "engine/arithmetic/power.h"

#include <cfenv>

namespace zw {

namespace {

// Largest exponent magnitude handled by repeated squaring.
constexpr Real kMaxIntegralExponent = 2147483647;
constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// A positive finite base with its integer bit set: its logarithm is finite and raises nothing.
bool IsPositiveNormal(Real base) {
  std::uint64_t mantissa;
  std::uint16_t signAndExponent;
  std::memcpy(&mantissa, &base, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&base) + 8, 2);
  return signAndExponent != 0 && signAndExponent < 0x7FFF && (mantissa >> 63) != 0;
}

// The rare operands: the flags tell, as for any combination step.
Real FlagTestedPower(Real base, Real exponent, bool& fault) {
  std::feclearexcept(kFaults);
  volatile Real left = base;
  volatile Real right = exponent;
  volatile Real result = Power(left, right);
  if (std::fetestexcept(kFaults) != 0) fault = true;
  return result;
}

}  // namespace

Real Power(Real base, Real exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  std::uint32_t magnitude = 0;
  switch (ClassifyExponent(exponent, magnitude)) {
    case ExponentClass::Integral: {
      const Real product = RaiseToMagnitude(base, magnitude);
      return exponent < 0 ? 1 / product : product;
    }
    case ExponentClass::General: return std::exp(exponent * std::log(base));
    case ExponentClass::Unusual: break;
  }
  const Real absolute = std::fabs(exponent);
  if (exponent == std::trunc(exponent) && absolute <= kMaxIntegralExponent) {
    const Real product = RaiseToMagnitude(base, static_cast<std::uint32_t>(absolute));
    return exponent < 0 ? 1 / product : product;
  }
  return std::exp(exponent * std::log(base));
}

Real PowerStep(Real base, Real exponent, bool& fault) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  std::uint32_t magnitude = 0;
  switch (ClassifyExponent(exponent, magnitude)) {
    case ExponentClass::Integral: {
      Real result = 0;
      if (!RaiseIntegral(base, magnitude, exponent < 0, result)) fault = true;
      return result;
    }
    case ExponentClass::General:
      if (IsPositiveNormal(base)) {
        // ln base is finite; the product and e^ of it can only overflow.
        constexpr Real kInf = std::numeric_limits<Real>::infinity();
        const Real scaled = exponent * std::log(base);
        if (std::fabs(scaled) == kInf) fault = true;
        const Real result = std::exp(scaled);
        if (result == kInf) fault = true;
        return result;
      }
      // The logarithm of a negative base is NaN, and so is the power: undefined anyway.
      if (base < 0) return std::numeric_limits<Real>::quiet_NaN();
      break;
    case ExponentClass::Unusual: break;
  }
  return FlagTestedPower(base, exponent, fault);
}

}  // namespace zw
