#pragma once
// Evaluates the examined graph (or the difference of two graphs) through Evaluate, counting
// every evaluation against the bound and watching the cancel switch.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/analysis_input.h"

namespace zw {

class CurveEvaluator {
 public:
  // difference: the value is Curve - Other (undefined where either is).
  CurveEvaluator(const AnalysisInput& input, bool difference);

  // Undefined once stopped, so that every refinement ends at once.
  Real Value(Real x, bool& undefined);
  // One value per x (one bulk evaluation per term).
  void Values(const std::vector<Real>& xs, std::vector<Real>& values, std::vector<char>& undefined);

  // Past the bound of evaluations or cancelled.
  bool Stopped() const { return stopped_; }
  bool Cancelled() const { return cancelled_; }
  std::int64_t Evaluations() const { return evaluations_; }

 private:
  bool Count(std::int64_t n);

  const AnalysisInput& input_;
  bool difference_;
  std::int64_t evaluations_ = 0;
  bool stopped_ = false;
  bool cancelled_ = false;
};

}  // namespace zw
