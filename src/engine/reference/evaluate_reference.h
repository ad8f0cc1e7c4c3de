#pragma once
// The reference evaluator inside one top-level evaluation: the inputs its nested
// evaluations share, and the entry point that carries the guard and depth.
#include <string_view>

#include "engine/eval_guard.h"
#include "engine/evaluate.h"
#include "engine/reference/paren_matches.h"

namespace zw {

// Inputs of one evaluation. A user-function call makes a new one for the called term.
struct EvalContext {
  const EvalEnvironment& Env;
  EvalGuard& Guard;
  const ConstantTable& Constants;
  Real X;
  char ParamLetter;
  Real ParamValue;
  const ParenMatches* Matches = nullptr;  // of the text being evaluated, when it is long
};

// Evaluates text at level as an activation at depth (the top-level call is depth 0).
Real EvaluateReferenceAt(const EvalContext& context, std::string_view text, int level,
                         int depth, bool& undefined);

}  // namespace zw
