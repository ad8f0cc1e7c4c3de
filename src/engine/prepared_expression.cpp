#include "engine/prepared_expression.h"

#include <utility>

#include "engine/top_level_inputs.h"

namespace zw {

PreparedExpression& PreparedExpression::operator=(PreparedExpression&& other) noexcept {
  if (this != &other) {
    env_ = other.env_;
    runner_ = std::exchange(other.runner_, nullptr);
    program_ = std::move(other.program_);
  }
  return *this;
}

PreparedExpression PreparedExpression::Prepare(const EvalEnvironment& env,
                                               std::string_view text) {
  PreparedExpression prepared;
  prepared.runner_ = &ThreadRunner();
  prepared.program_ = prepared.runner_->Cache().Get(text);
  prepared.env_ = env;
  return prepared;
}

Real PreparedExpression::RunTree(const ConstantTable& constants, const Real& x,
                                     bool& undefined, char paramLetter,
                                     const Real& paramValue) const {
  if (runner_ == nullptr) {
    undefined = true;
    return 0;
  }
  const RunInputs in = TopLevelInputs(env_, constants, paramLetter, paramValue);
  return runner_->RunTopLevel(*program_, in, x, undefined);
}

}  // namespace zw
