#pragma once
// The results of examining a graph on a range.
#include <optional>
#include <string>
#include <vector>

#include "document/real.h"

namespace zw {

struct CurvePoint {
  Real X = 0;
  Real Y = 0;
};

// The closed stretch [From, To] of x values where the term is undefined, its ends the
// outermost undefined values found.
struct UndefinedStretch {
  Real From = 0;
  Real To = 0;
};

struct CurveArea {
  Real Signed = 0;    // the integral of f over the range
  Real Absolute = 0;  // the integral of |f|
};

struct CurveAnalysis {
  std::vector<CurvePoint> Zeros, Maxima, Minima, Inflections, Intersections;  // each by x
  std::optional<CurveArea> Area;
  std::string NoAreaReason;  // why Area is empty
  std::vector<UndefinedStretch> Undefined;
  std::vector<std::string> Notes;  // bounds reached, cancelled: the results are incomplete
  bool Cancelled = false;
};

}  // namespace zw
