// Public entry points. Placeholder until the compiled path lands: forwards to the reference.
#include "engine/evaluate.h"

namespace zw {

Real Evaluate(const EvalEnvironment& env, std::string_view text, bool& undefined,
              const ConstantTable& constants, Real x, int level, char paramLetter,
              Real paramValue) {
  return EvaluateReference(env, text, undefined, constants, x, level, paramLetter, paramValue);
}

void EvaluateBulk(const EvalEnvironment& env, std::string_view text,
                  const ConstantTable& constants, const Real* xs, std::size_t count,
                  char paramLetter, Real paramValue, Real* values, bool* undefined) {
  for (std::size_t i = 0; i < count; ++i)
    values[i] = Evaluate(env, text, undefined[i], constants, xs[i], 0, paramLetter, paramValue);
}

}  // namespace zw
