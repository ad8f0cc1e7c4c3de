#pragma once
// One combination step of a compiled evaluation, with its fault decided from the values
// rather than the fenv flags: on the x87 unit an invalid operation of + - * / gives NaN,
// and an overflow gives infinity from finite operands (rounding to nearest, the program's
// only rounding mode; a zero divisor is tested before dividing); the power decides its own
// faults (PowerStep). So flags raised anywhere else, library code included, do not matter.
#include <cmath>
#include <cstdint>
#include <limits>

#include "document/real.h"
#include "engine/arithmetic/power.h"

namespace zw {

// Whether combined, the result of a step on operands left and right, is defined: not NaN,
// and with overflowTest not infinite from finite operands (an overflow).
inline bool StepDefined(Real combined, Real left, Real right, bool overflowTest) {
  constexpr Real kInf = std::numeric_limits<Real>::infinity();
  if (std::fabs(combined) < kInf) return true;
  if (std::isnan(combined)) return false;
  return !(overflowTest && std::fabs(left) < kInf && std::fabs(right) < kInf);
}

// Level 0 +, 1 -, 2 *, 3 /, 4 ^: result combined with value; false when undefined.
inline bool CombineByValue(int level, Real& result, Real value) {
  Real combined;
  switch (level) {
    case 0: combined = result + value; break;
    case 1: combined = result - value; break;
    case 2: combined = result * value; break;
    case 3:
      if (value == 0) return false;
      combined = result / value;
      break;
    default: {
      bool fault = false;
      combined = PowerStep(result, value, fault);
      if (fault || std::isnan(combined)) return false;
      result = combined;
      return true;
    }
  }
  if (!StepDefined(combined, result, value, true)) return false;
  result = combined;
  return true;
}

// result raised to a whole-number constant exponent (magnitude >= 1); false when undefined.
inline bool RaiseByValue(Real& result, std::uint32_t magnitude, bool negative) {
  return RaiseIntegral(result, magnitude, negative, result);
}

}  // namespace zw
