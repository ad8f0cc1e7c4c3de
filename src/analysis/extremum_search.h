#pragma once
// Local maxima and minima: brackets from the samples, refined by golden section.
#include <optional>
#include <vector>

#include "analysis/analysis_result.h"
#include "analysis/curve_sampling.h"

namespace zw {

// Samples Left < Best < Right around one turn of the samples: Best is highest (a maximum) or
// lowest; Plateau when several samples next to Best lie level with it.
struct ExtremumBracket {
  std::size_t Left = 0, Best = 0, Right = 0;
  bool Maximum = true;
  bool Plateau = false;
};

std::vector<ExtremumBracket> FindExtremumBrackets(const CurveSamples& samples);

// The extremum inside the bracket, to neighbouring 80-bit values as far as the rounding of the
// term allows; none for a level plateau, the top of a pole, the edge of a jump or an
// undefined point inside.
std::optional<CurvePoint> RefineExtremum(CurveEvaluator& evaluator, const CurveSamples& samples,
                                         const ExtremumBracket& bracket);

}  // namespace zw
