#pragma once
// The first pass of an examination: samples over the range, finer where the curve is busy,
// from which the brackets of zeros, extrema and inflection points are read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/curve_evaluator.h"

namespace zw {

struct CurveSamples {
  std::vector<Real> X, Y;        // X ascending; the first is From, the last To
  std::vector<char> Undefined;
  std::size_t Size() const { return X.size(); }
  bool Defined(std::size_t i) const { return Undefined[i] == 0; }
};

// At least max(columns, 1024) equal steps; a stretch of 16 steps that turns more than twice
// is sampled 8 times finer, again while it stays busy, up to kMaxSamples.
CurveSamples SampleCurve(CurveEvaluator& evaluator, Real from, Real to, std::int64_t columns);

// How b lies against a: +1 above, -1 below, 0 within the rounding of values of their size.
int Direction(Real a, Real b);
// The point a share t of the way from a to b, also where b - a overflows.
Real Between(Real a, Real b, Real t);
// The rounding of values about this large: differences below it are noise.
Real RoundingOf(Real magnitude);

}  // namespace zw
