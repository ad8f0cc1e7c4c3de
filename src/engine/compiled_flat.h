#pragma once
// The flat form of a program without user-function calls: its steps as one sequence of
// operations, each writing one buffer, run without recursion. It is valid only while its
// nesting stays within the bound (MaxDepth + the depth it runs at <= kMaxEvalDepth), where
// no mark of the tree form can abort. Without library calls it has no effects, and runs
// over many x values at once, one buffer lane per x.
#include <cstddef>

#include "document/records.h"
#include "engine/compiled_program.h"
#include "engine/eval_guard.h"

namespace zw {

inline constexpr int kMaxFlatBuffers = 16;
inline constexpr int kMaxFlatSlots = 64;  // argument slots of all calls, headers included

// Fills program.Flat (and sets HasFlat) when the program calls no user function and needs
// few buffers and argument slots.
void BuildFlatForm(CompiledProgram& program);

// Whether the flat form can stand for the program run at static depth base.
inline bool FlatFits(const CompiledProgram& program, int base) {
  return program.HasFlat && base + program.MaxDepth <= kMaxEvalDepth;
}

// Runs the program's native code (NativeOne); sure is false when the interpreter must decide.
inline Real RunNative(const CompiledProgram& program, const ConstantTable& constants,
                      int paramIndex, const Real& paramValue, const Real& x, bool& undefined,
                      bool& sure) {
  unsigned char status;
  const Real value = program.NativeOne(&x, constants.data(), &paramValue, paramIndex, &status);
  sure = status != kNativeUnsure;
  undefined = status != kNativeDefined;
  return value;
}

// RunFlat without native code at hand: counts the run towards compiling it, else interprets.
Real RunFlatSlow(CompiledProgram& program, const FunctionLibraries* libraries,
                 const ConstantTable& constants, int paramIndex, const Real& paramValue,
                 const Real& x, bool& undefined);

// Runs the flat form, as native code once the program has it (an unsure result is decided by
// interpreting); the value is meaningful only when undefined is false afterwards.
inline Real RunFlat(CompiledProgram& program, const FunctionLibraries* libraries,
                    const ConstantTable& constants, int paramIndex, const Real& paramValue,
                    const Real& x, bool& undefined) {
  if (program.NativeOne != nullptr) {
    bool sure;
    const Real value = RunNative(program, constants, paramIndex, paramValue, x, undefined, sure);
    if (sure) return value;
  }
  return RunFlatSlow(program, libraries, constants, paramIndex, paramValue, x, undefined);
}

// The same, always interpreted.
Real RunFlatInterpreted(CompiledProgram& program, const FunctionLibraries* libraries,
                        const ConstantTable& constants, int paramIndex, const Real& paramValue,
                        const Real& x, bool& undefined);

// The same for count x values at once, operation by operation over blocks of them; a lane
// that became undefined goes on with a meaningless value (there are no effects to avoid).
// Only for a flat form without library calls.
void RunFlatBulk(CompiledProgram& program, const ConstantTable& constants, int paramIndex,
                 const Real& paramValue, const Real* xs, std::size_t count, Real* values,
                 bool* undefined);

}  // namespace zw
