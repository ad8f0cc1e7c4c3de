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
  return CurvePoint{b, sign * fb};
}

}  // namespace zw
