#pragma once
// Native code for flat forms that combine with + - * /, raise to whole-number constants and
// call library functions: the x87 register stack holds the buffers, and faults are decided
// from where values are used rather than at every step (native_compiler.cpp tells how).
// When a program gets its native code is decided in stage.h.
#include <cstddef>
#include <memory>

#include "engine/compiled/program.h"

namespace zw {

// The machine code for the program's flat form, its calls resolved in libraries; nullptr
// when the flat form has steps that native code does not do (general powers, failures,
// names without a function), needs more than the eight registers, or when no executable
// memory can be had.
std::unique_ptr<NativeCode> CompileNative(CompiledProgram& program,
                                          const FunctionLibraries* libraries);

// Compiles the program's native code and keeps it (or that there is none).
const NativeCode* AttachNative(CompiledProgram& program, const FunctionLibraries* libraries);

}  // namespace zw
