#include "view/pole_breaks.h"

#include <algorithm>
#include <cmath>

namespace zw {
namespace {

// Pixels beyond this distance from y = 0 count as this far: a pole's values stay apart, and
// a continuous graph stays continuous. Not the canvas's band, so that a decision does not
// depend on where the view stands vertically (the caches keep it across vertical moves).
constexpr Real kFarPixels = 16777216;

// The height of a value in pixels, limited as above; NaN stays NaN.
Real LimitedPixels(Real yScale, Real value) {
  const Real pixels = value * yScale;
  if (pixels < -kFarPixels) return -kFarPixels;
  if (pixels > kFarPixels) return kFarPixels;
  return pixels;
}

// Neither half holds less than this share of the step.
constexpr Real kEvenSplit = 0.25L;

}  // namespace

Real JoinChecker::ValueAt(Real x, bool& undefined) {
  if (!isPrepared_) {
    prepared_ = PreparedExpression::Prepare(*query_.Env, query_.Term);
    isPrepared_ = true;
  }
  if (counter_ != nullptr) ++counter_->Evaluated;
  return prepared_.Run(*query_.Constants, x, undefined, query_.ParamLetter, query_.ParamValue);
}

bool JoinChecker::Joined(std::int64_t column0, Real value0, std::int64_t column1, Real value1) {
  Real a = ColumnX(query_, column0), b = ColumnX(query_, column1);
  Real pixelsA = LimitedPixels(yScale_, value0), pixelsB = LimitedPixels(yScale_, value1);
  bool evenBefore = false;
  for (int step = 0; step < kJoinBisectionSteps; ++step) {
    const Real m = a + (b - a) / 2;
    if (!(a < m && m < b)) return false;  // no x left between: a jump
    bool undefined = true;
    const Real value = ValueAt(m, undefined);
    if (undefined) return false;  // a gap in the graph between the two samples
    const Real pixelsM = LimitedPixels(yScale_, value);
    const Real left = std::fabs(pixelsM - pixelsA), right = std::fabs(pixelsB - pixelsM);
    if (!(left == left) || !(right == right)) return false;
    if (std::max(left, right) <= 1) return true;
    const bool between = std::min(pixelsA, pixelsB) <= pixelsM && pixelsM <= std::max(pixelsA, pixelsB);
    const bool even = between && std::min(left, right) >= kEvenSplit * (left + right);
    if (even && evenBefore) return true;
    evenBefore = even;
    // Follow the half that holds the larger step.
    if (left >= right) {
      b = m;
      pixelsB = pixelsM;
    } else {
      a = m;
      pixelsA = pixelsM;
    }
  }
  return false;
}

}  // namespace zw
