#include "analysis/undefined_stretches.h"

#include <algorithm>

#include "analysis/ordered_reals.h"

namespace zw {
namespace {

// The undefined x nearest to the defined one, between them (exclusive of the defined end).
Real UndefinedEnd(CurveEvaluator& evaluator, Real defined, Real undefinedX) {
  bool undefined = false;
  while (!AreNeighbours(defined, undefinedX)) {
    const Real m = defined < undefinedX ? OrderedMidpoint(defined, undefinedX)
                                        : OrderedMidpoint(undefinedX, defined);
    evaluator.Value(m, undefined);
    if (evaluator.Stopped()) break;
    (undefined ? undefinedX : defined) = m;
  }
  return undefinedX;
}

}  // namespace

std::vector<UndefinedStretch> FindUndefinedStretches(CurveEvaluator& evaluator,
                                                     const CurveSamples& s,
                                                     const std::vector<Real>& gaps) {
  std::vector<UndefinedStretch> stretches;
  const std::size_t n = s.Size();
  for (std::size_t i = 0; i < n; ++i) {
    if (s.Defined(i)) continue;
    std::size_t end = i;
    while (end + 1 < n && !s.Defined(end + 1)) ++end;
    UndefinedStretch stretch{s.X[i], s.X[end]};
    if (i > 0) stretch.From = UndefinedEnd(evaluator, s.X[i - 1], s.X[i]);
    if (end + 1 < n) stretch.To = UndefinedEnd(evaluator, s.X[end + 1], s.X[end]);
    stretches.push_back(stretch);
    i = end;
  }
  // An undefined point inside a bracket lies between two defined samples.
  for (const Real gap : gaps) {
    const auto after = std::upper_bound(s.X.begin(), s.X.end(), gap);
    if (after == s.X.begin() || after == s.X.end()) continue;
    const Real left = *(after - 1), right = *after;
    stretches.push_back({UndefinedEnd(evaluator, left, gap), UndefinedEnd(evaluator, right, gap)});
  }
  std::sort(stretches.begin(), stretches.end(),
            [](const UndefinedStretch& p, const UndefinedStretch& q) { return p.From < q.From; });
  return stretches;
}

}  // namespace zw
