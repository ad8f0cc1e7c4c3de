#pragma once
// Adaptive 7-point Gauss / 15-point Kronrod integration in 80 bits.
#include <functional>
#include <optional>
#include <string>

#include "document/real.h"

namespace zw {

struct KronrodEstimate {
  Real Value = 0;
  Real Error = 0;     // estimated absolute error
  Real Magnitude = 0; // the 15-point rule applied to |f|
};

// f returns nullopt where it is undefined (or on a stop); the rule then gives nullopt too.
using Integrand = std::function<std::optional<Real>(Real)>;

// One application of the pair of rules on [a, b].
std::optional<KronrodEstimate> KronrodRule(const Integrand& f, Real a, Real b);

struct IntegralResult {
  std::optional<Real> Value;
  std::string Failure;  // why Value is empty, in German
};

// Bisects the interval with the largest error estimate until the total error is at most
// relativeTolerance times the integral of |f| (or the rounding of the sum), at most
// maxIntervals intervals.
IntegralResult IntegrateAdaptive(const Integrand& f, Real a, Real b, Real relativeTolerance,
                                 int maxIntervals);

}  // namespace zw
