// Public entry points: the text's compiled program from this thread's cache, run for one x
// or for a whole array of them.
#include "engine/evaluate.h"

#include <algorithm>

#include "engine/compiled/compiler.h"
#include "engine/flat/flat_form.h"
#include "engine/compiled/runner.h"
#include "engine/top_level_inputs.h"

namespace zw {

namespace {

// Only the evaluator itself cuts at the deeper levels: such texts are compiled and not kept.
[[gnu::noinline]] Real EvaluateAtLevel(CompiledRunner& runner, const RunInputs& in,
                                       std::string_view text, int level, const Real& x,
                                       bool& undefined) {
  CompiledProgram program = CompileExpression(text, level);
  return runner.RunTopLevel(program, in, x, undefined);
}

// A level-0 evaluation through a pinned program. Kept apart from Evaluate so that no
// cleanup code there makes the compiler store the flat path's value and load it again.
[[gnu::noinline]] Real EvaluatePinned(CompiledRunner& runner, const EvalEnvironment& env,
                                      std::string_view text, bool& undefined,
                                      const ConstantTable& constants, const Real& x,
                                      char paramLetter, const Real& paramValue) {
  const RunInputs in = TopLevelInputs(env, constants, paramLetter, paramValue);
  ProgramCache::Handle program = runner.Cache().Get(text);
  return runner.RunTopLevel(*program, in, x, undefined);
}

// Every evaluation but a level-0 one of the text looked up last, when its flat form fits.
[[gnu::noinline]] Real EvaluateLookingUp(const EvalEnvironment& env, std::string_view text,
                                         bool& undefined, const ConstantTable& constants,
                                         const Real& x, int level, char paramLetter,
                                         const Real& paramValue) {
  CompiledRunner& runner = ThreadRunner();
  if (level != 0)
    return EvaluateAtLevel(runner, TopLevelInputs(env, constants, paramLetter, paramValue), text,
                           level, x, undefined);
  // A flat program runs without pinning: nothing else is compiled meanwhile.
  if (CompiledProgram* flat = runner.Cache().Peek(text);
      flat && ChooseStage(*flat, 0, env) == Stage::Flat)
    return RunFlat(*flat, env.Libraries, constants, ParameterIndex(paramLetter), paramValue, x,
                   undefined);
  return EvaluatePinned(runner, env, text, undefined, constants, x, paramLetter, paramValue);
}

}  // namespace

// The common case first, with nothing else to set up: the same text as last time, in its
// flat form (natively once it has native code).
Real Evaluate(const EvalEnvironment& env, std::string_view text, bool& undefined,
              const ConstantTable& constants, const Real& x, int level, char paramLetter,
              const Real& paramValue) {
  if (level == 0) {
    CompiledProgram* last = ThreadRunner().Cache().PeekLast(text);
    if (last != nullptr && ChooseStage(*last, 0, env) == Stage::Flat)
      return RunFlat(*last, env.Libraries, constants, ParameterIndex(paramLetter), paramValue, x,
                     undefined);
  }
  return EvaluateLookingUp(env, text, undefined, constants, x, level, paramLetter, paramValue);
}

std::uint64_t CallBoundCutOffs() { return callBoundCutOffs; }

void EvaluateBulk(const EvalEnvironment& env, std::string_view text,
                  const ConstantTable& constants, const Real* xs, std::size_t count,
                  char paramLetter, Real paramValue, Real* values, bool* undefined) {
  CompiledRunner& runner = ThreadRunner();
  const RunInputs in = TopLevelInputs(env, constants, paramLetter, paramValue);
  ProgramCache::Handle program = runner.Cache().Get(text);
  runner.RunTopLevel(*program, in, xs, count, values, undefined);
}

std::size_t EvaluateBulkWithinCallBound(const EvalEnvironment& env, std::string_view text,
                                        const ConstantTable& constants, const Real* xs,
                                        std::size_t count, char paramLetter, Real paramValue,
                                        Real* values, bool* undefined,
                                        const std::function<bool()>* stop) {
  // Smaller pieces where a stop is asked for: one block of the flat form's lanes.
  const std::size_t piece = stop != nullptr ? 64 : 256;
  const std::uint64_t before = callBoundCutOffs;
  std::size_t done = 0;
  while (done < count && callBoundCutOffs == before) {
    if (stop != nullptr && *stop && (*stop)()) return done;
    const std::size_t n = done == 0 ? 1 : std::min(piece, count - done);
    EvaluateBulk(env, text, constants, xs + done, n, paramLetter, paramValue, values + done,
                 undefined + done);
    done += n;
  }
  for (; done < count; ++done) {
    values[done] = 0;
    undefined[done] = true;
  }
  return done;
}

}  // namespace zw
