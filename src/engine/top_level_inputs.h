#pragma once
// The inputs of a top-level run, shared by every public entry point.
#include "engine/compiled/runner.h"

namespace zw {

// Filled member by member: a braced initialiser of the whole record clears it with a block
// store first, which costs as much as a short evaluation.
inline RunInputs TopLevelInputs(const EvalEnvironment& env, const ConstantTable& constants,
                                char paramLetter, const Real& paramValue) {
  RunInputs in;
  in.Env = &env;
  in.Constants = &constants;
  in.ParamIndex = ParameterIndex(paramLetter);
  in.ParamValue = &paramValue;
  return in;
}

}  // namespace zw
