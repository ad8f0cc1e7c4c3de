#pragma once
// Three environments over one set of function slots: the effect library (as built-in and
// as user library), the real built-in library when it is built, and no libraries at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/evaluate.h"
#include "engine/function_libraries.h"

namespace zw::testing {

// An 80-bit value from its sign/exponent word and its 64-bit mantissa, also encodings that
// the FPU does not support (unnormals, pseudo-infinities) or treats specially
// (pseudo-denormals).
inline Real Encoded(std::uint16_t signAndExponent, std::uint64_t mantissa) {
  std::uint8_t bytes[10];
  std::memcpy(bytes, &mantissa, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  return LoadReal10(bytes);
}

// Values at the edges of the format and of the fault rules.
inline std::vector<Real> EdgeValues() {
  return {Encoded(0x3FFF, 0x4000000000000000),  // unnormal
          Encoded(0x0000, 0x8000000000000001),  // pseudo-denormal
          Encoded(0x4000, 0),                   // unnormal zero
          Encoded(0x7FFF, 0x4000000000000000),  // pseudo-NaN
          std::numeric_limits<Real>::denorm_min(),
          std::numeric_limits<Real>::signaling_NaN(),
          std::numeric_limits<Real>::max(),
          -std::numeric_limits<Real>::infinity(),
          -0.0L,
          2147483647.0L,
          -2147483648.0L,
          1e-2466L};  // its square is subnormal
}

inline ConstantTable EdgeConstants() {
  ConstantTable k{};
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real values[26] = {2,     3,      -1.5L, 0,      10,   std::numeric_limits<Real>::quiet_NaN(),
                           inf,   -inf,   1e4000L, 1e-4000L, 7,  std::numeric_limits<Real>::signaling_NaN(),
                           0.5L,  -0.0L,  1e2000L, 3.14L, -8,  1,
                           0.25L, -2,     1e-10L, 4,     5,   0,  -3, 6};
  for (int i = 0; i < 26; ++i) k[static_cast<std::size_t>(i)] = values[i];
  return k;
}

class ComparisonEnvironments {
 public:
  ComparisonEnvironments() {
    const auto set = [this](char name, const char* term) { slots_[name - 'a'].Term = term; };
    set('a', "x^2");
    set('b', "Cnt(x)*2");
    set('c', "k*x+K");
    set('d', "a(x)+B");
    set('e', "");
    set('f', "g(x)*2");
    set('g', "x+1");
    set('h', "h(x)+1");       // calls itself: ends at the nesting bound
    set('m', "B*x+C");
    set('n', "m(x)+B");
    set('q', "a*x+a(x)+A");   // family in a: the parameter hides constant A
    set('z', "1/x");
    slots_['c' - 'a'].Family = FunctionFamily{true, 'k', 0, 1, 1};
    slots_['q' - 'a'].Family = FunctionFamily{true, 'a', 0, 1, 1};
    effects_.Load(LibraryKind::Builtin, ZW_EFFECT_LIBRARY);
    effects_.Load(LibraryKind::User, ZW_EFFECT_LIBRARY);
#ifdef ZW_BUILTIN_LIBRARY
    builtin_.Load(LibraryKind::Builtin, ZW_BUILTIN_LIBRARY);
#endif
    builtin_.Load(LibraryKind::User, ZW_EFFECT_LIBRARY);
  }

  EvalEnvironment WithEffects() const { return {&slots_, &effects_}; }
  EvalEnvironment WithBuiltin() const { return {&slots_, &builtin_}; }
  EvalEnvironment WithoutLibraries() const { return {&slots_, nullptr}; }
  bool HasBuiltin() const { return builtin_.IsLoaded(LibraryKind::Builtin); }

  // The effect library's call counter (shared by both of its loads: one object).
  void ResetCalls() const { Run("Reset"); }
  Real Calls() const { return Run("Calls"); }

 private:
  Real Run(const char* name) const {
    bool failed = false;
    return FunctionLibraries::Call(effects_.Find(LibraryKind::Builtin, name), nullptr, 0,
                                   failed);
  }

  std::array<FunctionSlot, kSlotCount> slots_;
  FunctionLibraries effects_;
  FunctionLibraries builtin_;
};

// Same undefined flag, and the same 10 value bytes when defined.
inline bool SameOutcome(Real a, bool undefinedA, Real b, bool undefinedB) {
  if (undefinedA != undefinedB) return false;
  if (undefinedA) return true;
  std::uint8_t x[10], y[10];
  StoreReal10(a, x);
  StoreReal10(b, y);
  return std::memcmp(x, y, 10) == 0;
}

}  // namespace zw::testing
