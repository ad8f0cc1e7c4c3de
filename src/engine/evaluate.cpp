// Public entry points: the text's compiled program from this thread's cache, run for one x
// or for a whole array of them.
#include "engine/evaluate.h"

#include "engine/compiled_compiler.h"
#include "engine/compiled_faults.h"
#include "engine/compiled_runner.h"

namespace zw {

namespace {

Real RunTopLevel(CompiledRunner& runner, CompiledProgram& program, const EvalEnvironment& env,
                 const ConstantTable& constants, Real x, int paramIndex, Real paramValue,
                 bool& undefined) {
  EvalGuard guard;
  TakeFault();  // flags raised before this evaluation are none of its faults
  const RunInputs in{&env, &guard, &constants, x, paramIndex, paramValue, 0};
  Real value = 0;
  const bool ok = runner.Run(program, in, value);
  undefined = !ok || TakeFault();
  return value;
}

}  // namespace

Real Evaluate(const EvalEnvironment& env, std::string_view text, bool& undefined,
              const ConstantTable& constants, Real x, int level, char paramLetter,
              Real paramValue) {
  CompiledRunner& runner = ThreadRunner();
  runner.BeginEvaluation();
  const int paramIndex = ParameterIndex(paramLetter);
  if (level != 0) {  // only the evaluator itself cuts at the deeper levels: not cached
    CompiledProgram program = CompileExpression(text, level);
    return RunTopLevel(runner, program, env, constants, x, paramIndex, paramValue, undefined);
  }
  ProgramCache::Handle program = runner.Cache().Get(text);
  return RunTopLevel(runner, *program, env, constants, x, paramIndex, paramValue, undefined);
}

void EvaluateBulk(const EvalEnvironment& env, std::string_view text,
                  const ConstantTable& constants, const Real* xs, std::size_t count,
                  char paramLetter, Real paramValue, Real* values, bool* undefined) {
  CompiledRunner& runner = ThreadRunner();
  runner.BeginEvaluation();
  const int paramIndex = ParameterIndex(paramLetter);
  ProgramCache::Handle program = runner.Cache().Get(text);
  for (std::size_t i = 0; i < count; ++i)
    values[i] = RunTopLevel(runner, *program, env, constants, xs[i], paramIndex, paramValue,
                            undefined[i]);
}

}  // namespace zw
