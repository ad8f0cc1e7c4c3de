#pragma once
// Library calls of compiled programs: the function a call's name means, kept in the
// program's memo per load state of the libraries, and the call on arguments in place.
#include <cstddef>

#include "engine/compiled/program.h"

namespace zw {

LibraryFunction LookupCall(CompiledProgram& program, int name, const FunctionLibraries* libs);

// The library function of the program's call name; nullptr when there is none.
inline LibraryFunction ResolveCall(CompiledProgram& program, int name,
                                   const FunctionLibraries* libs) {
  const SymbolMemo& memo = program.Symbols[static_cast<std::size_t>(name)];
  if (libs != nullptr && memo.Generation == libs->Generation()) return memo.Function;
  return LookupCall(program, name, libs);
}

// Calls fn on count arguments where they were written (an 80-bit value copied right after
// being stored waits for the store): args has 16-byte slots and one free slot before the
// first, whose last 8 bytes receive the reference count and element count the libraries
// expect. failed: the library reported failure.
Real CallInPlace(LibraryFunction fn, Real* args, std::size_t count, bool& failed);

}  // namespace zw
