#pragma once
// Native code for flat forms that combine with + - * /, raise to whole-number constants and
// call library functions: the x87 register stack holds the buffers, and faults are decided
// from where values are used rather than at every step (native_compiler.cpp tells how). A
// program is compiled once it has run for kNativeAfterRuns x values, so that texts evaluated
// only a few times cost no compilation; code with calls holds the library functions of one
// load state of the libraries.
#include <cstddef>
#include <memory>

#include "engine/compiled_program.h"

namespace zw {

inline constexpr std::size_t kNativeAfterRuns = 64;

// The machine code for the program's flat form, its calls resolved in libraries; nullptr
// when the flat form has steps that native code does not do (general powers, failures,
// names without a function), needs more than the eight registers, or when no executable
// memory can be had.
std::unique_ptr<NativeCode> CompileNative(CompiledProgram& program,
                                          const FunctionLibraries* libraries);

// Compiles the program's native code and keeps it (or that there is none).
const NativeCode* AttachNative(CompiledProgram& program, const FunctionLibraries* libraries);

// Whether the program's native code was made for this load state of the libraries.
inline bool NativeCurrent(const CompiledProgram& program, const FunctionLibraries* libraries) {
  return program.NativeGeneration == 0 ||
         (libraries != nullptr && libraries->Generation() == program.NativeGeneration);
}

// The program's native code once it has run for enough x values; nullptr before that and
// when there is none. Only for a program whose flat form fits (FlatFits).
inline const NativeCode* NativeFor(CompiledProgram& program, std::size_t runs,
                                   const FunctionLibraries* libraries) {
  if (program.Native && !NativeCurrent(program, libraries)) {
    // The libraries were loaded again: compiled anew after as many runs.
    program.Native.reset();
    program.NativeOne = nullptr;
    program.NativeTried = false;
    program.Runs = 0;
  }
  if (program.Native) return program.Native.get();
  if (program.NativeTried) return nullptr;
  program.Runs += runs;
  if (program.Runs < kNativeAfterRuns) return nullptr;
  return AttachNative(program, libraries);
}

}  // namespace zw
