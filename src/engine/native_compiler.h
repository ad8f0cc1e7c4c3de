#pragma once
// Native code for programs whose flat form only combines with + - * / and raises to
// whole-number constants: the x87 register stack holds the buffers, and one look at the
// status word (invalid operation, division by zero, overflow) after the last step stands
// for the value tests of every step. A program is compiled once it has run for
// kNativeAfterRuns x values, so that texts evaluated only a few times cost no compilation.
#include <cstddef>
#include <memory>

#include "engine/compiled_program.h"

namespace zw {

inline constexpr std::size_t kNativeAfterRuns = 64;

// The machine code for the program's flat form; nullptr when the flat form has steps that
// native code does not do (calls, general powers, failures), needs more than the eight
// registers, or when no executable memory can be had.
std::unique_ptr<NativeCode> CompileNative(const CompiledProgram& program);

// Compiles the program's native code on its first call and keeps it (or that there is none).
const NativeCode* AttachNative(CompiledProgram& program);

// The program's native code once it has run for enough x values; nullptr before that and
// when there is none. Only for a program whose flat form fits (FlatFits).
inline const NativeCode* NativeFor(CompiledProgram& program, std::size_t runs) {
  if (program.Native) return program.Native.get();
  if (program.NativeTried || program.FlatCalls) return nullptr;
  program.Runs += runs;
  if (program.Runs < kNativeAfterRuns) return nullptr;
  return AttachNative(program);
}

}  // namespace zw
