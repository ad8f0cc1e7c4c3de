#include "analysis/inflection_search.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/ordered_reals.h"

namespace zw {
namespace {

// The bracket is narrowed to this share of |x| (or of the step near 0).
constexpr Real kWidthShare = 0x1p-34L;
// The second difference at an end that moved must fall below this share of its first value.
constexpr Real kShrink = 1e-2L;

// The sign of the second divided difference at sample i (i - 1 and i + 1 defined), 0 within
// the rounding of the three values.
int CurvatureSign(const CurveSamples& s, std::size_t i) {
  const Real left = s.X[i] - s.X[i - 1], right = s.X[i + 1] - s.X[i];
  const Real change = (s.Y[i + 1] - s.Y[i]) / right - (s.Y[i] - s.Y[i - 1]) / left;
  const Real noise = RoundingOf(std::fabs(s.Y[i - 1]) + 2 * std::fabs(s.Y[i]) + std::fabs(s.Y[i + 1])) /
                     std::min(left, right);
  if (!(std::fabs(change) > noise)) return 0;
  return change > 0 ? 1 : -1;
}

class SecondDifference {
 public:
  SecondDifference(CurveEvaluator& evaluator, Real step) : evaluator_(evaluator), step_(step) {}
  // f(x - h) - 2 f(x) + f(x + h).
  std::optional<Real> At(Real x) {
    bool undefined = false;
    const Real left = evaluator_.Value(x - step_, undefined);
    if (undefined) return std::nullopt;
    const Real middle = evaluator_.Value(x, undefined);
    if (undefined) return std::nullopt;
    const Real right = evaluator_.Value(x + step_, undefined);
    if (undefined) return std::nullopt;
    const Real value = left - 2 * middle + right;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
  }

 private:
  CurveEvaluator& evaluator_;
  Real step_;
};

std::optional<CurvePoint> RefineInflection(CurveEvaluator& evaluator, Real a, Real b, Real spacing) {
  const Real step = std::min(spacing / 4, 0x1p-17L * std::max<Real>({1, std::fabs(a), std::fabs(b)}));
  SecondDifference second(evaluator, step);
  std::optional<Real> ga = second.At(a), gb = second.At(b);
  if (!ga || !gb || *ga == 0 || *gb == 0 || (*ga < 0) == (*gb < 0)) return std::nullopt;
  const Real ga0 = std::fabs(*ga), gb0 = std::fabs(*gb);
  bool aMoved = false, bMoved = false;
  const Real least = kWidthShare * spacing;
  while (!AreNeighbours(a, b) && b - a > std::max(kWidthShare * std::max(std::fabs(a), std::fabs(b)), least)) {
    const Real m = OrderedMidpoint(a, b);
    const std::optional<Real> gm = second.At(m);
    if (!gm) return std::nullopt;
    if (*gm == 0) {
      a = b = m;
      break;
    }
    if ((*gm < 0) == (*ga < 0)) {
      a = m;
      ga = gm;
      aMoved = true;
    } else {
      b = m;
      gb = gm;
      bMoved = true;
    }
  }
  // A pole or a jump keeps (or grows) its second difference as the bracket shrinks.
  if (a != b && ((aMoved && std::fabs(*ga) > kShrink * ga0) || (bMoved && std::fabs(*gb) > kShrink * gb0)))
    return std::nullopt;
  const Real x = a == b || std::fabs(*ga) <= std::fabs(*gb) ? a : b;
  bool undefined = false;
  const Real y = evaluator.Value(x, undefined);
  if (undefined) return std::nullopt;
  return CurvePoint{x, y};
}

}  // namespace

InflectionSearch FindInflections(CurveEvaluator& evaluator, const CurveSamples& s) {
  InflectionSearch found;
  const std::size_t n = s.Size();
  std::size_t last = 0;  // sample of the last nonzero curvature sign in this defined run
  int lastSign = 0;
  for (std::size_t i = 1; i + 1 < n && !evaluator.Stopped(); ++i) {
    if (!s.Defined(i - 1) || !s.Defined(i) || !s.Defined(i + 1)) {
      lastSign = 0;
      continue;
    }
    const int sign = CurvatureSign(s, i);
    if (sign == 0) continue;
    if (lastSign != 0 && sign != lastSign) {
      if (found.Points.size() >= kMaxResultsPerKind) {
        found.Truncated = true;
        break;
      }
      const Real spacing = (s.X[i] - s.X[last]) / static_cast<Real>(i - last);
      if (std::optional<CurvePoint> p = RefineInflection(evaluator, s.X[last], s.X[i], spacing))
        found.Points.push_back(*p);
    }
    last = i;
    lastSign = sign;
  }
  return found;
}

}  // namespace zw
