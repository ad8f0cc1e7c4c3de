#pragma once
// The flat form of a program: its steps as one sequence of operations, each writing one
// buffer, run without recursion (user-function calls replaced by the called terms' steps).
// It is valid only while its nesting stays within the bound (FlatMaxDepth + the depth it
// runs at <= kMaxEvalDepth), where no mark of the tree form can abort; stage.h decides.
// Without library calls it has no effects, and runs over many x values at once, one
// buffer lane per x.
#include <cstddef>
#include <cstdint>

#include "document/records.h"
#include "engine/compiled/program.h"
#include "engine/eval_guard.h"
#include "engine/stage.h"

namespace zw {

inline constexpr int kMaxFlatBuffers = 16;
inline constexpr int kMaxFlatSlots = 64;  // argument slots of all calls, headers included
inline constexpr int kMaxFlatTables = 4;  // constant tables bound by calls

// Fills program.Flat (and sets HasFlat) when the program calls no user function and needs
// few buffers and argument slots.
void BuildFlatForm(CompiledProgram& program);

// Whether the program's native code is the kind that keeps its inputs and argument slots
// in the frame (and stops for the interpreter to go on at ResumeAt), one x at a time.
inline bool NativeCalling(const CompiledProgram& program) {
  return program.FlatCalls || program.FlatArguments;
}

// The buffers and argument slots of one run of the flat form, shared by its native code and
// the interpreter, which can go on where the native code stopped.
struct NativeFrame {
  Real Buffers[kMaxFlatBuffers];
  Real Slots[kMaxFlatSlots];
  std::int32_t ResumeAt;  // the operation to go on with
  unsigned char Failed;   // a library call's failure flag
  unsigned char Status;   // of the run
  // The run's inputs, for the interpreter to go on with. Kept here rather than in
  // registers, so that the caller need not save any around the native code.
  CompiledProgram* Program;
  const FunctionLibraries* Libraries;
  const ConstantTable* Constants;
  const Real* ParamValue;
  const Real* X;
  bool* Undefined;
  int ParamIndex;
  ConstantTable Tables[kMaxFlatTables];  // bound by calls with index/value pairs
};

// The interpreter from operation start on, with the buffers and slots in frame.
Real RunFlatFrom(CompiledProgram& program, const FunctionLibraries* libraries,
                 const ConstantTable& constants, int paramIndex, const Real& paramValue,
                 const Real& x, bool& undefined, std::size_t start, NativeFrame& frame);

// The interpreter after native code stopped, with the run's inputs from the frame: from the
// start for a program without calls.
Real ResumeFlat(NativeFrame& frame);

// Runs the program's native code (and the interpreter after it when it stops) when it has
// native code for these libraries; ran tells whether it had.
[[gnu::always_inline]] inline Real RunNative(CompiledProgram& program,
                                             const FunctionLibraries* libraries,
                                             const ConstantTable& constants, int paramIndex,
                                             const Real& paramValue, const Real& x,
                                             bool& undefined, bool& ran) {
  ran = program.NativeOne != nullptr && NativeCurrent(program, libraries);
  if (!ran) return 0;
  NativeFrame frame;
  frame.Program = &program;
  frame.Libraries = libraries;
  frame.Constants = &constants;
  frame.ParamValue = &paramValue;
  frame.X = &x;
  frame.Undefined = &undefined;
  frame.ParamIndex = paramIndex;
  const Real value = program.NativeOne(&x, constants.data(), &paramValue, paramIndex,
                                       &frame.Status, &frame);
  *frame.Undefined = frame.Status != kNativeDefined;
  if (frame.Status != kNativeResume) return value;
  return ResumeFlat(frame);
}

// RunFlat without native code at hand: counts the run towards compiling it, else interprets.
Real RunFlatSlow(CompiledProgram& program, const FunctionLibraries* libraries,
                 const ConstantTable& constants, int paramIndex, const Real& paramValue,
                 const Real& x, bool& undefined);

// Runs the flat form, as native code once the program has it; the value is meaningful only
// when undefined is false afterwards.
inline Real RunFlat(CompiledProgram& program, const FunctionLibraries* libraries,
                    const ConstantTable& constants, int paramIndex, const Real& paramValue,
                    const Real& x, bool& undefined) {
  bool ran;
  const Real value =
      RunNative(program, libraries, constants, paramIndex, paramValue, x, undefined, ran);
  if (ran) return value;
  return RunFlatSlow(program, libraries, constants, paramIndex, paramValue, x, undefined);
}

// The same for count x values at once, operation by operation over blocks of them; a lane
// that became undefined goes on with a meaningless value (there are no effects to avoid).
// Only for a flat form without library calls.
void RunFlatBulk(CompiledProgram& program, const ConstantTable& constants, int paramIndex,
                 const Real& paramValue, const Real* xs, std::size_t count, Real* values,
                 bool* undefined);

}  // namespace zw
