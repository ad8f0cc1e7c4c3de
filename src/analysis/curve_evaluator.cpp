#include "analysis/curve_evaluator.h"

#include <memory>

namespace zw {

CurveEvaluator::CurveEvaluator(const AnalysisInput& input, bool difference)
    : input_(input), difference_(difference && input.Other.has_value()) {}

bool CurveEvaluator::Count(std::int64_t n) {
  if (stopped_) return false;
  if (input_.Cancel != nullptr && input_.Cancel->load(std::memory_order_relaxed)) {
    cancelled_ = stopped_ = true;
    return false;
  }
  const std::int64_t terms = difference_ ? 2 : 1;
  if (evaluations_ + n * terms > kMaxEvaluations) {
    stopped_ = true;
    return false;
  }
  evaluations_ += n * terms;
  return true;
}

Real CurveEvaluator::Value(Real x, bool& undefined) {
  undefined = true;
  if (!Count(1)) return 0;
  const CurveTerm& curve = input_.Curve;
  const Real y = Evaluate(input_.Env, curve.Term, undefined, *input_.Constants, x, 0,
                          curve.ParamLetter, curve.ParamValue);
  if (undefined || !difference_) return y;
  const CurveTerm& other = *input_.Other;
  const Real g = Evaluate(input_.Env, other.Term, undefined, *input_.Constants, x, 0,
                          other.ParamLetter, other.ParamValue);
  return y - g;
}

void CurveEvaluator::Values(const std::vector<Real>& xs, std::vector<Real>& values,
                            std::vector<char>& undefined) {
  const std::size_t n = xs.size();
  values.assign(n, 0);
  undefined.assign(n, 1);
  if (n == 0 || !Count(static_cast<std::int64_t>(n))) return;
  // EvaluateBulk writes bools; a vector<char> holds them one per byte.
  std::unique_ptr<bool[]> flags(new bool[n]);
  const CurveTerm& curve = input_.Curve;
  EvaluateBulk(input_.Env, curve.Term, *input_.Constants, xs.data(), n, curve.ParamLetter,
               curve.ParamValue, values.data(), flags.get());
  for (std::size_t i = 0; i < n; ++i) undefined[i] = flags[i];
  if (!difference_) return;
  std::vector<Real> others(n);
  const CurveTerm& other = *input_.Other;
  EvaluateBulk(input_.Env, other.Term, *input_.Constants, xs.data(), n, other.ParamLetter,
               other.ParamValue, others.data(), flags.get());
  for (std::size_t i = 0; i < n; ++i) {
    undefined[i] = undefined[i] || flags[i];
    values[i] -= others[i];
  }
}

}  // namespace zw
