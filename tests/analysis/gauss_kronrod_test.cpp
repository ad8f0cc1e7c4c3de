// The integration rule and its adaptive use: the 15-point rule is exact for polynomials up to
// degree 22 (which checks every node and weight), the adaptive form reaches 80-bit accuracy
// on smooth integrands and gives up on a non-integrable pole.
#include <cmath>

#include <gtest/gtest.h>

#include "analysis/gauss_kronrod.h"

namespace zw {
namespace {

TEST(GaussKronrod, RuleIsExactForPolynomialsUpToDegree22) {
  for (int k = 0; k <= 22; ++k) {
    const Integrand f = [k](Real x) -> std::optional<Real> { return std::pow(x, k); };
    const std::optional<KronrodEstimate> e = KronrodRule(f, -1, 1);
    ASSERT_TRUE(e);
    const Real exact = k % 2 == 1 ? 0 : 2.0L / (k + 1);
    EXPECT_NEAR(static_cast<double>(e->Value - exact), 0, 4e-19) << "degree " << k;
  }
}

TEST(GaussKronrod, AdaptiveReaches80BitAccuracyOrGivesUp) {
  const Integrand exp = [](Real x) -> std::optional<Real> { return std::exp(x); };
  const IntegralResult e = IntegrateAdaptive(exp, 0, 10, 1e-17L, 4000);
  ASSERT_TRUE(e.Value) << e.Failure;
  const Real exact = std::expm1(10.0L);
  EXPECT_LE(std::fabs(*e.Value - exact) / exact, 1e-17L);

  const Integrand peak = [](Real x) -> std::optional<Real> { return 1 / (1e-6L + x * x); };
  const IntegralResult p = IntegrateAdaptive(peak, -1, 1, 1e-17L, 4000);
  ASSERT_TRUE(p.Value) << p.Failure;
  const Real peakExact = 2 * std::atan(1 / 1e-3L) / 1e-3L;
  EXPECT_LE(std::fabs(*p.Value - peakExact) / peakExact, 1e-16L);

  const Integrand pole = [](Real x) -> std::optional<Real> { return 1 / (x * x); };
  const IntegralResult none = IntegrateAdaptive(pole, -1, 1.5L, 1e-17L, 4000);
  EXPECT_FALSE(none.Value);
  EXPECT_NE(none.Failure.find("konvergiert nicht"), std::string::npos) << none.Failure;

  const Integrand gap = [](Real x) -> std::optional<Real> {
    if (x > 0.3L) return std::nullopt;
    return x;
  };
  EXPECT_FALSE(IntegrateAdaptive(gap, 0, 1, 1e-17L, 4000).Value);
}

}  // namespace
}  // namespace zw
