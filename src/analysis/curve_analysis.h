#pragma once
// Examines one graph on an x range: zeros, extrema, inflection points, intersections with a
// second graph, the area and the undefined stretches. Plain C++; it evaluates only through
// Evaluate and EvaluateBulk, so every kind of term works.
#include <vector>

#include "analysis/analysis_input.h"
#include "analysis/analysis_result.h"
#include "document/project_document.h"

namespace zw {

CurveAnalysis AnalyseCurve(const AnalysisInput& input);

}  // namespace zw
