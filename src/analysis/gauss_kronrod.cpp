#include "analysis/gauss_kronrod.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <queue>
#include <vector>


namespace zw {
namespace {

// Nodes of the 15-point Kronrod rule on [-1, 1] (the odd ones are the 7-point Gauss nodes)
// and their weights, to 33 digits.
constexpr Real kNodes[8] = {
    0.991455371120812639206854697526329L, 0.949107912342758524526189684047851L,
    0.864864423359769072789712788640926L, 0.741531185599394439863864773280788L,
    0.586087235467691130294144845693013L, 0.405845151377397166906606412076961L,
    0.207784955007898467600689403773245L, 0.000000000000000000000000000000000L};
constexpr Real kKronrodWeights[8] = {
    0.022935322010529224963732008058970L, 0.063092092629978553290700663189204L,
    0.104790010322250183839876322541518L, 0.140653259715525918745189590510238L,
    0.169004726639267902826583426598550L, 0.190350578064785409913256402421014L,
    0.204432940075298892414161999234649L, 0.209482141084727828012999174891714L};
// Gauss weights of the nodes 1, 3, 5 and 7 above.
constexpr Real kGaussWeights[4] = {
    0.129484966168869693270611432679082L, 0.279705391489276667901467771423780L,
    0.381830050505118944950369775488975L, 0.417959183673469387755102040816327L};

struct Piece {
  Real A, B;
  KronrodEstimate Estimate;
  bool operator<(const Piece& other) const { return Estimate.Error < other.Estimate.Error; }
};

}  // namespace

std::optional<KronrodEstimate> KronrodRule(const Integrand& f, Real a, Real b) {
  const Real centre = a / 2 + b / 2, half = b / 2 - a / 2;
  Real values[15];
  for (int k = 0; k < 7; ++k) {
    const std::optional<Real> left = f(centre - half * kNodes[k]);
    const std::optional<Real> right = f(centre + half * kNodes[k]);
    if (!left || !right) return std::nullopt;
    values[k] = *left;
    values[14 - k] = *right;
  }
  const std::optional<Real> middle = f(centre);
  if (!middle) return std::nullopt;
  values[7] = *middle;
  Real kronrod = kKronrodWeights[7] * values[7], gauss = kGaussWeights[3] * values[7];
  Real magnitude = kKronrodWeights[7] * std::fabs(values[7]);
  for (int k = 0; k < 7; ++k) {
    const Real pair = values[k] + values[14 - k];
    kronrod += kKronrodWeights[k] * pair;
    magnitude += kKronrodWeights[k] * (std::fabs(values[k]) + std::fabs(values[14 - k]));
    if (k % 2 == 1) gauss += kGaussWeights[k / 2] * pair;
  }
  // The spread around the mean scales the raw difference of the rules (as the classic
  // integrators do): the 15-point result is far better than |K - G| says.
  const Real mean = kronrod / 2;
  Real spread = kKronrodWeights[7] * std::fabs(values[7] - mean);
  for (int k = 0; k < 7; ++k)
    spread += kKronrodWeights[k] * (std::fabs(values[k] - mean) + std::fabs(values[14 - k] - mean));
  KronrodEstimate e;
  e.Value = kronrod * half;
  e.Magnitude = magnitude * std::fabs(half);
  spread *= std::fabs(half);
  Real error = std::fabs((kronrod - gauss) * half);
  if (spread != 0 && error != 0) error = spread * std::min<Real>(1, std::pow(200 * error / spread, 1.5L));
  e.Error = std::max(error, 50 * LDBL_EPSILON * e.Magnitude);
  if (!std::isfinite(e.Value) || !std::isfinite(e.Error)) return std::nullopt;
  return e;
}

IntegralResult IntegrateAdaptive(const Integrand& f, Real a, Real b, Real relativeTolerance,
                                 int maxIntervals) {
  IntegralResult result;
  const std::optional<KronrodEstimate> first = KronrodRule(f, a, b);
  if (!first) {
    result.Failure = "Der Term ist im Bereich nicht überall definiert oder nicht endlich.";
    return result;
  }
  std::priority_queue<Piece> pieces;
  pieces.push({a, b, *first});
  Real value = first->Value, error = first->Error, magnitude = first->Magnitude;
  for (int count = 1;; ++count) {
    const Real floor = 100 * LDBL_EPSILON * magnitude;
    if (error <= std::max(relativeTolerance * magnitude, floor)) break;
    const Piece worst = pieces.top();
    const Real middle = worst.A / 2 + worst.B / 2;
    if (count >= maxIntervals || !(worst.A < middle && middle < worst.B)) {
      result.Failure = "Das Integral konvergiert nicht (nach " + std::to_string(count) +
                       " Teilintervallen ist der Fehler noch zu groß).";
      return result;
    }
    pieces.pop();
    const std::optional<KronrodEstimate> left = KronrodRule(f, worst.A, middle);
    const std::optional<KronrodEstimate> right = KronrodRule(f, middle, worst.B);
    if (!left || !right) {
      result.Failure = "Der Term ist im Bereich nicht überall definiert oder nicht endlich.";
      return result;
    }
    value += left->Value + right->Value - worst.Estimate.Value;
    error += left->Error + right->Error - worst.Estimate.Error;
    magnitude += left->Magnitude + right->Magnitude - worst.Estimate.Magnitude;
    pieces.push({worst.A, middle, *left});
    pieces.push({middle, worst.B, *right});
  }
  // The running sums drift by rounding; the final value is summed afresh.
  value = 0;
  while (!pieces.empty()) {
    value += pieces.top().Estimate.Value;
    pieces.pop();
  }
  if (!std::isfinite(value)) {
    result.Failure = "Das Integral ist nicht endlich.";
    return result;
  }
  result.Value = value;
  return result;
}

}  // namespace zw
