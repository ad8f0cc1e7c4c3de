#pragma once
// What every built-in function shares: reading its arguments, reporting failure, and the
// export of one implementation under its symbol names.
#include <cmath>
#include <limits>

#include "zeichwerk/functions.h"

namespace zw::builtin {

inline constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// The arguments of one call. An implementation returns NaN for every failure; the wrapper
// turns a NaN result into the failure flag.
class Arguments {
 public:
  explicit Arguments(const TFValue* values) : values_(values), count_(zw_arg_count(values)) {}

  int Count() const { return count_; }
  bool IsNone(int i) const { return zw_is_none(&values_[i]); }
  long double Value(int i) const { return zw_value(&values_[i]); }
  bool AllDefined() const {
    for (int i = 0; i < count_; ++i)
      if (IsNone(i)) return false;
    return true;
  }
  // Exactly count arguments, all defined.
  bool Are(int count) const { return count_ == count && AllDefined(); }

  // f of the one defined argument; NaN for any other argument list.
  template <typename F>
  long double Unary(F f) const {
    return Are(1) ? static_cast<long double>(f(Value(0))) : kNaN;
  }

 private:
  const TFValue* values_;
  int count_;
};

using Implementation = long double (*)(const Arguments&);

// The implementation of a function of one defined argument.
template <long double (*F)(long double)>
long double Apply(const Arguments& a) {
  return a.Unary(F);
}

inline long double Run(const TFValue* values, bool* failed, Implementation implementation) {
  const Arguments args(values);
  const long double result = args.Count() < 0 ? kNaN : implementation(args);
  if (std::isnan(result) && failed) *failed = true;
  return result;
}

}  // namespace zw::builtin

// Exports implementation under the symbol name; the C++ name differs from the symbol so that
// names such as sin or floor do not collide with the C library's declarations.
#define ZW_BUILTIN(symbol, implementation)                                             \
  ZW_EXPORT long double zw_builtin_##symbol(TFValue* args, bool* failed) __asm__(#symbol); \
  long double zw_builtin_##symbol(TFValue* args, bool* failed) {                       \
    return zw::builtin::Run(args, failed, implementation);                             \
  }

// The listed spelling and its lower-case form.
#define ZW_BUILTIN_PAIR(symbol, lowerCase, implementation) \
  ZW_BUILTIN(symbol, implementation)                       \
  ZW_BUILTIN(lowerCase, implementation)
