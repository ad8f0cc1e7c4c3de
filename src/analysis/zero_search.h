#pragma once
// Zeros of a sampled graph: sign changes refined by bisection on the ordered 80-bit values,
// told apart from poles and jumps, and the points where the graph touches y = 0.
#include <optional>
#include <vector>

#include "analysis/analysis_result.h"
#include "analysis/curve_sampling.h"
#include "analysis/extremum_search.h"

namespace zw {

// What bisection of a sign change between two defined values found.
struct SignChange {
  enum class Kind { Zero, Pole, Jump, Gap } What = Kind::Jump;
  Real X = 0;  // Zero: the x with the smaller |f|; Gap: an undefined x found inside
  Real Y = 0;
};

// a < b, fa and fb of opposite signs. A zero when |f| shrinks at both ends that moved as the
// bracket shrinks to two neighbours (or an exact 0 is met); a pole when it grows, a jump when
// it stays.
SignChange RefineSignChange(CurveEvaluator& evaluator, Real a, Real fa, Real b, Real fb);

// Whether the graph touches y = 0 at the refined extremum: its value is 0 within the rounding
// the term shows on the 80-bit values beside it.
bool TouchesZero(CurveEvaluator& evaluator, const CurvePoint& extremum);

// Where the samples suggest a touching: the extremum comes nearer to 0 than its rise.
bool MayTouchZero(const CurveSamples& samples, const ExtremumBracket& bracket);

struct ZeroSearch {
  std::vector<CurvePoint> Zeros;  // by x, without repeats
  std::vector<Real> Poles;        // x of sign changes that are poles
  std::vector<Real> Gaps;         // undefined x met inside brackets
  bool Truncated = false;         // more than kMaxResultsPerKind
};

// The crossings and exact zeros of the samples; touching points are added by the caller.
ZeroSearch FindCrossings(CurveEvaluator& evaluator, const CurveSamples& samples);

// Sorts by x and drops points at the same or a neighbouring x.
void SortUnique(std::vector<CurvePoint>& points);

}  // namespace zw
