#include "engine/prepared_expression.h"

#include <utility>

#include "engine/top_level_inputs.h"

namespace zw {

PreparedExpression& PreparedExpression::operator=(PreparedExpression&& other) noexcept {
  if (this != &other) {
    env_ = other.env_;
    runner_ = std::exchange(other.runner_, nullptr);
    program_ = std::move(other.program_);
    native_ = std::exchange(other.native_, nullptr);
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

Real PreparedExpression::RunLookingUp(const ConstantTable& constants, const Real& x,
                                     bool& undefined, char paramLetter,
                                     const Real& paramValue) const {
  if (runner_ == nullptr) {
    undefined = true;
    return 0;
  }
  if (FlatFits(*program_, 0)) {
    const Real value = RunFlat(*program_, env_.Libraries, constants, ParameterIndex(paramLetter),
                               paramValue, x, undefined);
    if (program_->NativeOne != nullptr) native_ = &*program_;
    return value;
  }
  const RunInputs in = TopLevelInputs(env_, constants, paramLetter, paramValue);
  return runner_->RunTopLevel(*program_, in, x, undefined);
}

}  // namespace zw
