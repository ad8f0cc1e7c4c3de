#pragma once
// The stretches where the term is undefined: runs of undefined samples and undefined points met
// inside brackets, their ends found by bisection between a defined and an undefined x.
#include <vector>

#include "analysis/analysis_result.h"
#include "analysis/curve_sampling.h"

namespace zw {

std::vector<UndefinedStretch> FindUndefinedStretches(CurveEvaluator& evaluator,
                                                     const CurveSamples& samples,
                                                     const std::vector<Real>& gaps);

}  // namespace zw
