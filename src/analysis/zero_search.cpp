#include "analysis/zero_search.h"

#include <algorithm>
#include <cmath>

#include "analysis/ordered_reals.h"

namespace zw {
namespace {

// |f| at an end that moved must fall below this share of its sampled value.
constexpr Real kShrink = 1e-3L;
// |f| at both ends grew at least this much: a pole rather than a jump.
constexpr Real kGrowth = 1e3L;
// The 80-bit values on each side of an extremum that show the rounding of the term.
constexpr int kRoundingProbes = 16;

}  // namespace

SignChange RefineSignChange(CurveEvaluator& evaluator, Real a, Real fa, Real b, Real fb) {
  const Real fa0 = std::fabs(fa), fb0 = std::fabs(fb);
  bool aMoved = false, bMoved = false;
  bool undefined = false;
  while (!AreNeighbours(a, b)) {
    const Real m = OrderedMidpoint(a, b);
    const Real fm = evaluator.Value(m, undefined);
    if (undefined) {
      if (evaluator.Stopped()) return {SignChange::Kind::Jump, m, 0};
      return {SignChange::Kind::Gap, m, 0};
    }
    if (fm == 0) return {SignChange::Kind::Zero, m, fm};
    if ((fm < 0) == (fa < 0)) {
      a = m;
      fa = fm;
      aMoved = true;
    } else {
      b = m;
      fb = fm;
      bMoved = true;
    }
  }
  const Real ra = std::fabs(fa), rb = std::fabs(fb);
  const bool shrank = (!aMoved || ra <= kShrink * fa0) && (!bMoved || rb <= kShrink * fb0);
  if (shrank && std::isfinite(ra) && std::isfinite(rb)) {
    return ra <= rb ? SignChange{SignChange::Kind::Zero, a, fa}
                    : SignChange{SignChange::Kind::Zero, b, fb};
  }
  const bool grew = ra >= kGrowth * fa0 && rb >= kGrowth * fb0;
  return {grew ? SignChange::Kind::Pole : SignChange::Kind::Jump, ra <= rb ? a : b, 0};
}

bool MayTouchZero(const CurveSamples& s, const ExtremumBracket& bracket) {
  const Real best = s.Y[bracket.Best];
  const Real rise = std::max(std::fabs(best - s.Y[bracket.Left]), std::fabs(best - s.Y[bracket.Right]));
  // A minimum above 0 or a maximum below it, coming close.
  if (bracket.Maximum ? best > 0 : best < 0) return false;
  return std::fabs(best) <= 4 * rise;
}

bool TouchesZero(CurveEvaluator& evaluator, const CurvePoint& extremum) {
  if (extremum.Y == 0) return true;
  Real low = extremum.Y, high = extremum.Y;
  bool undefined = false;
  for (const Real toward : {-HUGE_VALL, HUGE_VALL}) {
    Real x = extremum.X;
    for (int k = 0; k < kRoundingProbes; ++k) {
      x = std::nextafter(x, toward);
      const Real y = evaluator.Value(x, undefined);
      if (undefined) return false;
      low = std::min(low, y);
      high = std::max(high, y);
    }
  }
  // The values beside it scatter by the rounding; a true touching point lies within it.
  return std::fabs(extremum.Y) <= high - low;
}

ZeroSearch FindCrossings(CurveEvaluator& evaluator, const CurveSamples& s) {
  ZeroSearch found;
  const std::size_t n = s.Size();
  for (std::size_t i = 0; i < n && !evaluator.Stopped(); ++i) {
    if (found.Zeros.size() > kMaxResultsPerKind) {
      found.Truncated = true;
      break;
    }
    if (!s.Defined(i)) continue;
    const Real y = s.Y[i];
    if (y == 0) {
      // An exact zero counts unless it belongs to a stretch of zeros.
      const bool zeroBefore = i > 0 && s.Defined(i - 1) && s.Y[i - 1] == 0;
      const bool zeroAfter = i + 1 < n && s.Defined(i + 1) && s.Y[i + 1] == 0;
      if (!zeroBefore && !zeroAfter) found.Zeros.push_back({s.X[i], 0});
      continue;
    }
    if (i + 1 >= n || !s.Defined(i + 1) || s.Y[i + 1] == 0 || (s.Y[i + 1] < 0) == (y < 0))
      continue;
    const SignChange change = RefineSignChange(evaluator, s.X[i], y, s.X[i + 1], s.Y[i + 1]);
    switch (change.What) {
      case SignChange::Kind::Zero: found.Zeros.push_back({change.X, change.Y}); break;
      case SignChange::Kind::Pole: found.Poles.push_back(change.X); break;
      case SignChange::Kind::Gap: found.Gaps.push_back(change.X); break;
      case SignChange::Kind::Jump: break;
    }
  }
  return found;
}

void SortUnique(std::vector<CurvePoint>& points) {
  std::sort(points.begin(), points.end(),
            [](const CurvePoint& p, const CurvePoint& q) { return p.X < q.X; });
  std::vector<CurvePoint> kept;
  for (const CurvePoint& p : points) {
    if (!kept.empty() && AreNeighbours(kept.back().X, p.X)) {
      if (std::fabs(p.Y) < std::fabs(kept.back().Y)) kept.back() = p;
      continue;
    }
    kept.push_back(p);
  }
  points = std::move(kept);
}

}  // namespace zw
