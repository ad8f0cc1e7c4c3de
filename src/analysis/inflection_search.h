#pragma once
// Inflection points: sign changes of the second differences of the samples, refined by
// bisection on a second difference of fixed small step.
#include <vector>

#include "analysis/analysis_result.h"
#include "analysis/curve_sampling.h"

namespace zw {

struct InflectionSearch {
  std::vector<CurvePoint> Points;  // by x
  bool Truncated = false;
};

InflectionSearch FindInflections(CurveEvaluator& evaluator, const CurveSamples& samples);

}  // namespace zw
