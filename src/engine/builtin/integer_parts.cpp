// Sign, absolute value, rounding and the remainder.
#include <cmath>

#include "engine/builtin/arguments.h"
#include "engine/builtin/x87_math.h"

namespace zw::builtin {
namespace {

long double Sign(long double x) { return x > 0 ? 1.0L : x < 0 ? -1.0L : x == 0 ? 0.0L : kNaN; }

// Nearest integer, halves to the even one, whatever the current rounding mode.
long double RoundHalfEven(long double x) {
  if (!std::isfinite(x)) return x;
  const long double below = std::floor(x);
  const long double fraction = x - below;  // exact
  if (fraction < 0.5L) return below;
  if (fraction > 0.5L) return below + 1;
  return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

// Md(x, y): x - trunc(x / y) * y; x itself when y is undefined.
long double Remainder(const Arguments& a) {
  if (a.Count() != 2 || a.IsNone(0)) return kNaN;
  const long double x = a.Value(0);
  if (a.IsNone(1)) return x;
  const long double y = a.Value(1);
  if (y == 0) return kNaN;
  return x87::FPrem(x, y);
}

}  // namespace
}  // namespace zw::builtin

using namespace zw::builtin;

ZW_BUILTIN_PAIR(Abs, abs, Apply<::fabsl>)
ZW_BUILTIN_PAIR(Sgn, sgn, Apply<Sign>)
ZW_BUILTIN_PAIR(Trunc, trunc, Apply<::truncl>)
ZW_BUILTIN_PAIR(Rnd, rnd, Apply<RoundHalfEven>)
ZW_BUILTIN_PAIR(Floor, floor, Apply<::floorl>)
ZW_BUILTIN_PAIR(Ceil, ceil, Apply<::ceill>)
ZW_BUILTIN_PAIR(Md, md, Remainder)
