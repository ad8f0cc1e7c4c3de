#pragma once
// Which stage runs a compiled program: the one place that decides it (the engine's README
// shows the rule as a table).
//
//   tree    the program has no flat form (calls nested too deep or in a cycle, more
//           buffers, argument slots or bound constant tables than the flat form has), or, run at static depth base, its nesting (the called
//           terms' included) could pass the bound, where the tree form aborts exactly as
//           the text would;
//   flat    otherwise: one x at a time, and for many x in blocks of lanes unless it calls
//           library functions, whose effects keep one x after the other, or binds
//           constants for a call (index/value pairs) per x. Calls of user
//           functions are replaced by the called terms' steps, built when the program first
//           runs and built again when a called slot's term or family changes;
//   native  a flat program's machine code, compiled once the program has run for
//           kNativeAfterRuns x values, when native code is switched on (ZW_NATIVE) and the
//           program's steps have machine code. Code with calls holds the library functions
//           of one load state of the libraries and is compiled anew after a new load.
#include <cstddef>
#include <cstdint>

#include "engine/compiled/program.h"
#include "engine/eval_guard.h"
#include "engine/evaluate.h"
#include "engine/native/native_compiler.h"
#include "engine/compiled/same_bytes.h"

namespace zw {

enum class Stage : std::uint8_t {
  Tree,
  Flat,        // one x after the other
  FlatBlocks,  // many x at once, one operation over a block of them
};

// Builds after which a program with user-function calls keeps its tree form: enough for a
// session of edits to the terms it calls, few enough that environments taking turns on one
// thread cost a bounded time.
inline constexpr std::uint16_t kMaxInlineBuilds = 1000;

// Whether the flat form of a program with user-function calls was built from the slots'
// present state (terms and families) in env.
inline bool DependenciesHold(const CompiledProgram& program, const EvalEnvironment& env) {
  if (!program.InlineTried) return false;
  for (const SlotDependency& d : program.Dependencies) {
    if (env.Functions == nullptr) {
      if (d.Active || d.Parameter != 0 || !d.Term.empty()) return false;
      continue;
    }
    const FunctionSlot& slot = (*env.Functions)[d.Slot];
    if (slot.Family.Active != d.Active || slot.Family.Parameter != d.Parameter ||
        slot.Term.size() != d.Term.size() ||
        !SameBytes(slot.Term.data(), d.Term.data(), d.Term.size()))
      return false;
  }
  return true;
}

// The flat form of a program with user-function calls, from the slots in env (or none:
// the tree form), replacing the one it had and its native code.
void BuildInlinedFlatForm(CompiledProgram& program, const EvalEnvironment& env);

inline Stage ChooseStage(CompiledProgram& program, int base, const EvalEnvironment& env,
                         bool bulk = false) {
  if (program.UserCalls && !DependenciesHold(program, env)) [[unlikely]]
    BuildInlinedFlatForm(program, env);
  if (!program.HasFlat || base + program.FlatMaxDepth > kMaxEvalDepth) return Stage::Tree;
  return bulk && !program.FlatCalls && !program.FlatBinds ? Stage::FlatBlocks : Stage::Flat;
}

inline constexpr std::size_t kNativeAfterRuns = 64;

// False when the environment variable ZW_NATIVE is "0" at the first evaluation: every flat
// program then stays interpreted, so that a wrong value can be traced to a stage.
bool NativeSwitchedOn();

// Whether the program's native code was made for this load state of the libraries.
inline bool NativeCurrent(const CompiledProgram& program, const FunctionLibraries* libraries) {
  return program.NativeGeneration == 0 ||
         (libraries != nullptr && libraries->Generation() == program.NativeGeneration);
}

// The program's native code given up: compiled anew after as many runs.
inline void DropNative(CompiledProgram& program) {
  program.Native.reset();
  program.NativeOne = nullptr;
  program.NativeTried = false;
  program.Runs = 0;
}

// The program's native code once it has run for enough x values; nullptr before that and
// when there is none. Only for a program in a flat stage.
inline const NativeCode* NativeFor(CompiledProgram& program, std::size_t runs,
                                   const FunctionLibraries* libraries) {
  if (program.Native && !NativeCurrent(program, libraries))
    DropNative(program);  // the libraries were loaded again
  if (program.Native) return program.Native.get();
  if (program.NativeTried) return nullptr;
  program.Runs += runs;
  if (program.Runs < kNativeAfterRuns) return nullptr;
  if (!NativeSwitchedOn()) {
    program.NativeTried = true;
    return nullptr;
  }
  return AttachNative(program, libraries);
}

}  // namespace zw
