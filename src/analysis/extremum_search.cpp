#include "analysis/extremum_search.h"

#include <algorithm>
#include <cmath>

#include "analysis/ordered_reals.h"

namespace zw {
namespace {

constexpr int kMaxGoldenSteps = 400;
constexpr Real kGolden = 0.38196601125010515179541316563436188L;  // (3 - sqrt 5) / 2
// A smooth extremum lies at most this many times its neighbours' rise above the best sample.
constexpr Real kPoleRise = 4;
// Across one 80-bit step a continuous graph moves by far less than this share of its rise.
constexpr Real kJumpShare = 1e-3L;

// Golden section stops where the rounding of the term hides the top (about the square root of
// the 80-bit epsilon, relative). The slope changes sign far more sharply: a five-point slope of
// step h finds the top to about epsilon / h.
constexpr int kPolishSteps = 80;

// f(x + 2h) - 8 f(x + h) + ... : the sign of the slope at x, 0 where undefined.
int SlopeSign(CurveEvaluator& evaluator, Real x, Real h) {
  bool undefined = false;
  Real values[4];
  const Real offsets[4] = {-2, -1, 1, 2};
  for (int k = 0; k < 4; ++k) {
    values[k] = evaluator.Value(x + offsets[k] * h, undefined);
    if (undefined) return 0;
  }
  const Real slope = values[0] - values[3] + 8 * (values[2] - values[1]);
  return slope > 0 ? 1 : slope < 0 ? -1 : 0;
}

// The x where the slope changes sign near b, within a few steps h; b itself where the slope
// does not change sign there (a tip without a derivative, or noise).
Real PolishExtremum(CurveEvaluator& evaluator, Real b, Real h, bool maximum) {
  Real lo = b - 4 * h, hi = b + 4 * h;
  const int rising = maximum ? 1 : -1;
  if (SlopeSign(evaluator, lo, h) != rising || SlopeSign(evaluator, hi, h) != -rising) return b;
  for (int step = 0; step < kPolishSteps && !AreNeighbours(lo, hi); ++step) {
    const Real m = OrderedMidpoint(lo, hi);
    const int sign = SlopeSign(evaluator, m, h);
    if (sign == 0) return m;
    (sign == rising ? lo : hi) = m;
  }
  return lo / 2 + hi / 2;
}

}  // namespace

std::vector<ExtremumBracket> FindExtremumBrackets(const CurveSamples& s) {
  std::vector<ExtremumBracket> brackets;
  const std::size_t n = s.Size();
  std::size_t i = 0;
  while (i < n) {
    if (!s.Defined(i)) {
      ++i;
      continue;
    }
    std::size_t end = i;  // defined run i..end
    while (end + 1 < n && s.Defined(end + 1)) ++end;
    // p: the last step with a direction, and that direction.
    std::size_t p = 0;
    int dp = 0;
    for (std::size_t j = i; j < end; ++j) {
      const int d = Direction(s.Y[j], s.Y[j + 1]);
      if (d == 0) continue;
      if (dp != 0 && d != dp) {
        ExtremumBracket b;
        b.Left = p;
        b.Right = j + 1;
        b.Maximum = dp > 0;
        b.Plateau = j > p + 1;
        b.Best = p + 1;
        for (std::size_t k = p + 2; k <= j; ++k)
          if (b.Maximum ? s.Y[k] > s.Y[b.Best] : s.Y[k] < s.Y[b.Best]) b.Best = k;
        brackets.push_back(b);
      }
      p = j;
      dp = d;
    }
    i = end + 1;
  }
  return brackets;
}

std::optional<CurvePoint> RefineExtremum(CurveEvaluator& evaluator, const CurveSamples& s,
                                         const ExtremumBracket& bracket) {
  // Search for the maximum of sign * f.
  const Real sign = bracket.Maximum ? 1 : -1;
  Real a = s.X[bracket.Left], c = s.X[bracket.Right], b = s.X[bracket.Best];
  const Real sampled = sign * s.Y[bracket.Best];
  const Real rise = std::max(sampled - sign * s.Y[bracket.Left], sampled - sign * s.Y[bracket.Right]);
  Real fb = sampled;
  bool undefined = false;
  for (int step = 0; step < kMaxGoldenSteps; ++step) {
    const bool rightLarger = c - b > b - a;
    Real u = rightLarger ? b + kGolden * (c - b) : b - kGolden * (b - a);
    if (!(a < u && u < c) || u == b) u = rightLarger ? OrderedMidpoint(b, c) : OrderedMidpoint(a, b);
    if (u == b || u == a || u == c) {
      if (AreNeighbours(a, b) && AreNeighbours(b, c)) break;
      u = rightLarger ? OrderedMidpoint(a, b) : OrderedMidpoint(b, c);
      if (u == b || u == a || u == c) break;
    }
    const Real fu = sign * evaluator.Value(u, undefined);
    if (undefined) return std::nullopt;
    if (fu > fb) {
      (u > b ? a : c) = b;
      b = u;
      fb = fu;
    } else {
      (u > b ? c : a) = u;
    }
  }
  if (!std::isfinite(fb)) return std::nullopt;
  if (fb - sampled > kPoleRise * rise + RoundingOf(sampled)) return std::nullopt;  // a pole
  if (bracket.Plateau && fb - sampled <= RoundingOf(sampled)) return std::nullopt;  // level
  for (const Real toward : {-HUGE_VALL, HUGE_VALL}) {
    const Real beside = sign * evaluator.Value(std::nextafter(b, toward), undefined);
    if (undefined || std::fabs(beside - fb) > kJumpShare * rise + RoundingOf(fb))
      return std::nullopt;  // the edge of a jump, or a point cut out of the graph
  }
  // The step of the slope: small against the samples' spacing, on which the curve is smooth.
  const Real h = (s.X[bracket.Right] - s.X[bracket.Left]) / 128;
  const Real polished = PolishExtremum(evaluator, b, h, bracket.Maximum);
  if (polished != b) {
    const Real y = evaluator.Value(polished, undefined);
    if (!undefined && std::fabs(sign * y - fb) <= RoundingOf(fb) + kJumpShare * rise) return CurvePoint{polished, y};
  }
  return CurvePoint{b, sign * fb};
}

}  // namespace zw
