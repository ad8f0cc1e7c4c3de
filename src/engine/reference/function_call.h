#pragma once
// Calls inside expressions: a user function a..z in one of its three forms, or a library
// function. The binding and library helpers work on evaluated arguments only, so every
// evaluation path shares them; SplitArguments and CallFunction serve the reference.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/reference/evaluate_reference.h"
#include "engine/function_libraries.h"

namespace zw {

// Whether name with count arguments means the user function of a slot: one lower-case
// letter with an odd count, or with 2 when the slot's family is active. slot is set then.
bool IsUserFunctionCall(const EvalEnvironment& env, std::string_view name, std::size_t count,
                        int& slot);

// What the called term is evaluated with.
struct UserCallBinding {
  Real X = 0;
  char ParamLetter = 0;
  Real ParamValue = 0;
  const ConstantTable* Constants = nullptr;  // the caller's table, or the bound copy
};

// Applies the index/value pairs after the first of count arguments to constants; false
// when the value of a pair whose index is defined and names a constant is undefined.
bool BindConstantPairs(const TFValue* args, std::size_t count, ConstantTable& constants);

// Binds the arguments of a user-function call (count odd, or 2 for a family in family's
// letter). With three or more arguments the caller's constants are copied into *bound
// (required then) and the index/value pairs applied to the copy. False when the call is
// undefined.
bool BindUserCall(const FunctionFamily& family, const TFValue* args, std::size_t count,
                  const ConstantTable& callerConstants, ConstantTable* bound,
                  UserCallBinding& out);

// The library function a written name means: a leading '_' looks the rest up in the user
// library, any other name in the built-in one, exactly as written. Null when there is none.
LibraryFunction FindLibraryFunction(const FunctionLibraries& libraries, std::string_view name);

// Whether a call of the library function written as name may have effects (or another
// value for the same arguments): every name but those of the built-in library's functions
// that only compute, so Ran and every function of the user's library.
bool LibraryCallHasEffects(std::string_view name);

// Calls a library function by the name written in the text (FindLibraryFunction). Sets
// undefined when the
// library is not loaded, has no such function, reports failure or returns NaN.
Real CallLibraryFunction(const FunctionLibraries* libraries, std::string_view name,
                         const TFValue* args, std::size_t count, bool& undefined);

// Evaluates every comma-separated argument (commas inside parentheses belong to nested
// calls) at depth + 1, left to right; an undefined argument has None set and value 0.
std::vector<TFValue> SplitArguments(const EvalContext& context, std::string_view text,
                                    int depth);

// Value of a call of name with evaluated arguments, made by an evaluation at depth.
Real CallFunction(const EvalContext& context, std::string_view name,
                  const std::vector<TFValue>& args, int depth, bool& undefined);

}  // namespace zw
