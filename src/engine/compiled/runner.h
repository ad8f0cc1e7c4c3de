#pragma once
// Runs compiled programs. One runner per thread, with that thread's program cache and the
// memory for argument arrays.
#include <cstddef>
#include <cstdint>

#include "engine/compiled/arena.h"
#include "engine/compiled/call_memo.h"
#include "engine/compiled/cache.h"
#include "engine/eval_guard.h"
#include "engine/evaluate.h"

namespace zw {

// x and the family value are read where they lie (the caller's argument, a call's argument
// slot): an 80-bit value copied and read back at once waits for the copy's store.
struct RunInputs {
  const EvalEnvironment* Env = nullptr;
  EvalGuard* Guard = nullptr;
  const ConstantTable* Constants = nullptr;
  const Real* X = nullptr;
  int ParamIndex = -1;  // constant index that the family parameter stands for, -1 for none
  const Real* ParamValue = nullptr;
  int Base = 0;         // depth of the program's top evaluation within the whole evaluation
};

// Constant index named by a family parameter letter of either case, -1 for none.
inline int ParameterIndex(char paramLetter) {
  const int c = static_cast<unsigned char>(paramLetter);
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return -1;
}

class CompiledRunner {
 public:
  ProgramCache& Cache() { return cache_; }
  ValueArena& Arena() { return arena_; }
  CallMemo& Memo() { return memo_; }

  // The value; undefined when the program is undefined, or when the evaluation was aborted
  // (Guard tells).
  Real Run(CompiledProgram& program, const RunInputs& in, bool& undefined);

  // A top-level evaluation at x (in.X and in.Guard unused).
  Real RunTopLevel(CompiledProgram& program, const RunInputs& in, const Real& x,
                   bool& undefined);

  // Top-level evaluations of program for count x values (in.X and in.Guard unused).
  void RunTopLevel(CompiledProgram& program, const RunInputs& in, const Real* xs,
                   std::size_t count, Real* values, bool* undefined);

 private:
  ProgramCache cache_;
  ValueArena arena_;
  CallMemo memo_;
};

// This thread's runner, made on first use.
CompiledRunner& MakeThreadRunner();
inline thread_local CompiledRunner* threadRunner = nullptr;
inline CompiledRunner& ThreadRunner() {
  CompiledRunner* runner = threadRunner;
  return runner != nullptr ? *runner : MakeThreadRunner();
}

}  // namespace zw
