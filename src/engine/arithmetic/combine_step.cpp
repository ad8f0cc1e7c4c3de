#include "engine/arithmetic/combine_step.h"

#include <cfenv>
#include <cmath>

#include "engine/arithmetic/power.h"

namespace zw {

namespace {
constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}  // namespace

bool CombineStep(int level, Real& result, Real value) {
  if (level == 3 && value == 0) return false;
  // The volatile operands and result pin the operation between clearing and testing the
  // flags; the compiler may not move it across either call.
  std::feclearexcept(kFaults);
  volatile Real left = result;
  volatile Real right = value;
  volatile Real combined = 0;
  switch (level) {
    case 0: combined = left + right; break;
    case 1: combined = left - right; break;
    case 2: combined = left * right; break;
    case 3: combined = left / right; break;
    default: combined = Power(left, right); break;
  }
  if (std::fetestexcept(kFaults) != 0) return false;
  const Real out = combined;
  if (std::isnan(out)) return false;
  result = out;
  return true;
}

}  // namespace zw
