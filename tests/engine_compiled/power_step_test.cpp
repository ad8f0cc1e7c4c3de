// The power without fenv flags against the one with them: for every pair of a table of
// bases and exponents (format edges included), the same value bytes, and a fault exactly
// where Power raises invalid operation, division by zero or overflow. Power itself takes
// the whole-number rule from the exponent's encoding: checked against the rule written
// with rounding.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <vector>

#include "comparison_fixture.h"
#include "engine/arithmetic/power.h"

namespace zw::testing {
namespace {

std::vector<Real> Operands() {
  std::vector<Real> v = {0,     1,     -1,    2,      -2,     0.5L,        3,
                         -3,    10,    1e-5L, 1e300L, 1e4000L, -1e4000L,   1.0000001L,
                         65,    -65,   0.25L, 1.5L,   -1.5L,  2147483647, 2147483648.0L,
                         -2147483647.0L, 4294967297.0L, 1073741824.5L, 12345.000001L,
                         std::numeric_limits<Real>::infinity(),
                         std::numeric_limits<Real>::quiet_NaN()};
  for (Real edge : EdgeValues()) v.push_back(edge);
  return v;
}

// The rule as written: an integral exponent up to 2147483647 in magnitude by squaring.
Real PowerByRounding(Real base, Real exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  const Real magnitude = std::fabs(exponent);
  if (exponent == std::trunc(exponent) && magnitude <= 2147483647) {
    const Real product = RaiseToMagnitude(base, static_cast<std::uint32_t>(magnitude));
    return exponent < 0 ? 1 / product : product;
  }
  return std::exp(exponent * std::log(base));
}

TEST(PowerStepTest, SameValuesAndFaultsAsThePowerThatRaisesFlags) {
  constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  int compared = 0;
  for (Real base : Operands()) {
    for (Real exponent : Operands()) {
      std::feclearexcept(kFaults);
      volatile Real flagged = Power(base, exponent);
      const bool raised = std::fetestexcept(kFaults) != 0;
      std::feclearexcept(kFaults);
      volatile Real rounded = PowerByRounding(base, exponent);
      const bool roundedRaised = std::fetestexcept(kFaults) != 0;
      bool fault = false;
      const Real step = PowerStep(base, exponent, fault);
      const auto undefined = [](Real v, bool f) { return f || std::isnan(v); };
      const bool refUndefined = undefined(flagged, raised);
      EXPECT_TRUE(SameOutcome(flagged, refUndefined, step, undefined(step, fault)))
          << static_cast<double>(base) << "^" << static_cast<double>(exponent);
      EXPECT_TRUE(SameOutcome(flagged, refUndefined, rounded, undefined(rounded, roundedRaised)))
          << static_cast<double>(base) << "^" << static_cast<double>(exponent);
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace zw::testing
