#pragma once
// Loading the built libraries and calling their functions with argument lists written inline.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/function_libraries.h"

namespace zw::testing {

struct Arg {
  Real value = 0;
  bool none = false;
  Arg(Real v) : value(v) {}  // NOLINT: tables write plain numbers
  Arg(Real v, bool n) : value(v), none(n) {}
};
inline const Arg kNone{0, true};

inline std::vector<TFValue> Values(const std::vector<Arg>& args) {
  std::vector<TFValue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    values[i] = TFValue{};
    SetArgument(values[i], args[i].value, args[i].none);
  }
  return values;
}

// The value of the call, or nullopt when the function reports failure or returns NaN.
inline std::optional<Real> CallNamed(const FunctionLibraries& libraries, LibraryKind kind,
                                     const std::string& name, const std::vector<Arg>& args) {
  const LibraryFunction fn = libraries.Find(kind, name);
  EXPECT_NE(fn, nullptr) << name;
  if (!fn) return std::nullopt;
  const std::vector<TFValue> values = Values(args);
  bool failed = true;
  const Real r = FunctionLibraries::Call(fn, values.data(), values.size(), failed);
  if (failed || r != r) return std::nullopt;
  return r;
}

// Functions.so of this build, loaded once for the whole test program.
inline const FunctionLibraries& Builtin() {
  static const FunctionLibraries* libraries = [] {
    auto* l = new FunctionLibraries;
    EXPECT_TRUE(l->Load(LibraryKind::Builtin, ZW_BUILTIN_LIBRARY));
    return l;
  }();
  return *libraries;
}

inline std::optional<Real> CallBuiltin(const std::string& name, const std::vector<Arg>& args) {
  return CallNamed(Builtin(), LibraryKind::Builtin, name, args);
}

}  // namespace zw::testing
