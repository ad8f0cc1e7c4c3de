#include "engine/reference/function_call.h"

#include <algorithm>
#include <cfenv>
#include <iterator>
#include <cmath>
#include <memory>

namespace zw {

namespace {

constexpr std::string_view kEmptyTerm;

bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

bool BindConstantPairs(const TFValue* args, std::size_t count, ConstantTable& constants) {
  for (std::size_t k = 1; k + 1 < count; k += 2) {
    if (args[k].None) continue;
    const Real index = ArgumentValue(args[k]);
    // Range test on the float itself: converting an out-of-range value is undefined.
    if (!(index > -1 && index < kConstantCount)) continue;
    if (args[k + 1].None) return false;
    constants[static_cast<int>(index)] = ArgumentValue(args[k + 1]);
  }
  return true;
}

bool IsUserFunctionCall(const EvalEnvironment& env, std::string_view name, std::size_t count,
                        int& slot) {
  if (name.size() != 1 || !IsLowerLetter(name[0])) return false;
  const int s = name[0] - 'a';
  const bool family = env.Functions != nullptr && (*env.Functions)[s].Family.Active;
  if (count % 2 == 1 || (count == 2 && family)) {
    slot = s;
    return true;
  }
  return false;
}

bool BindUserCall(const FunctionFamily& family, const TFValue* args, std::size_t count,
                  const ConstantTable& callerConstants, ConstantTable* bound,
                  UserCallBinding& out) {
  if (count == 0 || args[0].None) return false;
  out.X = ArgumentValue(args[0]);
  out.ParamLetter = 0;
  out.ParamValue = 0;
  out.Constants = &callerConstants;
  if (count == 2) {
    if (args[1].None) return false;
    out.ParamLetter = family.Parameter;
    out.ParamValue = ArgumentValue(args[1]);
  } else if (count >= 3) {
    *bound = callerConstants;
    if (!BindConstantPairs(args, count, *bound)) return false;
    out.Constants = bound;
  }
  return true;
}

bool LibraryCallHasEffects(std::string_view name) {
  static constexpr std::string_view kComputingOnly[] = {
      "Sin",  "sin",  "Cos",   "cos",   "Tan",  "tan",  "ArcSin", "arcsin", "ArcCos", "arccos",
      "ArcTan", "arctan", "Pi", "pi",   "e",    "Exp",  "exp",    "Ln",     "ln",     "Log",
      "log",  "Sqrt", "sqrt",  "Sinh",  "sinh", "Cosh", "cosh",   "Tanh",   "tanh",   "Abs",
      "abs",  "Sgn",  "sgn",   "Trunc", "trunc", "Rnd", "rnd",    "Floor",  "floor",  "Ceil",
      "ceil", "Md",   "md",    "Min",   "min",  "Max",  "max",    "Keep",   "keep",   "Sctn",
      "sctn"};
  return std::find(std::begin(kComputingOnly), std::end(kComputingOnly), name) ==
         std::end(kComputingOnly);
}

LibraryFunction FindLibraryFunction(const FunctionLibraries& libraries, std::string_view name) {
  const bool user = !name.empty() && name[0] == '_';
  return libraries.Find(user ? LibraryKind::User : LibraryKind::Builtin,
                        user ? name.substr(1) : name);
}

Real CallLibraryFunction(const FunctionLibraries* libraries, std::string_view name,
                         const TFValue* args, std::size_t count, bool& undefined) {
  undefined = true;
  if (libraries == nullptr) return 0;
  const LibraryFunction fn = FindLibraryFunction(*libraries, name);
  if (fn == nullptr) return 0;
  bool failed = false;
  const Real value = FunctionLibraries::Call(fn, count == 0 ? nullptr : args, count, failed);
  // Whatever flags the library raised are its own; they are no fault of ours.
  std::feclearexcept(FE_ALL_EXCEPT);
  if (failed || std::isnan(value)) return 0;
  undefined = false;
  return value;
}

std::vector<TFValue> SplitArguments(const EvalContext& context, std::string_view text,
                                    int depth) {
  std::vector<TFValue> args;
  if (text.empty()) return args;
  auto append = [&](std::string_view argument) {
    TFValue arg{};
    bool undefined = false;
    const Real value = EvaluateReferenceAt(context, argument, 0, depth + 1, undefined);
    SetArgument(arg, undefined ? 0 : value, undefined);
    args.push_back(arg);
  };
  int parens = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') {
      // No comma inside parentheses opened at depth 0 or more splits: step over them.
      if (parens >= 0 && context.Matches != nullptr) {
        const std::size_t close = context.Matches->Match(text, i);
        if (close == std::string_view::npos) break;
        i = close;
        continue;
      }
      ++parens;
    } else if (c == ')') {
      --parens;
    } else if (c == ',' && parens == 0) {
      append(text.substr(start, i - start));
      start = i + 1;
    }
  }
  append(text.substr(start));
  return args;
}

Real CallFunction(const EvalContext& context, std::string_view name,
                  const std::vector<TFValue>& args, int depth, bool& undefined) {
  undefined = true;
  // Nothing is called once the evaluation has been aborted.
  if (context.Guard.Aborted()) return 0;
  int slot = 0;
  if (!IsUserFunctionCall(context.Env, name, args.size(), slot))
    return CallLibraryFunction(context.Env.Libraries, name, args.data(), args.size(),
                               undefined);
  if (!context.Guard.AdmitUserCall()) return 0;
  static const FunctionFamily kNoFamily;
  const FunctionSlot* called = context.Env.Functions ? &(*context.Env.Functions)[slot] : nullptr;
  // The copy of the constants lives on the heap: this frame is part of every nested chain.
  std::unique_ptr<ConstantTable> bound;
  if (args.size() >= 3) bound = std::make_unique<ConstantTable>();
  UserCallBinding binding;
  if (!BindUserCall(called ? called->Family : kNoFamily, args.data(), args.size(),
                    context.Constants, bound.get(), binding))
    return 0;
  const std::string_view term = called ? std::string_view(called->Term) : kEmptyTerm;
  std::unique_ptr<ParenMatches> matches;
  if (term.size() >= kParenMatchMinLength) matches = std::make_unique<ParenMatches>(term);
  const EvalContext inner{context.Env,        context.Guard,          *binding.Constants,
                          binding.X,          binding.ParamLetter,    binding.ParamValue,
                          matches.get()};
  return EvaluateReferenceAt(inner, term, 0, depth + 1, undefined);
}

}  // namespace zw
