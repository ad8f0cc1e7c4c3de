// Trigonometric, exponential and logarithmic functions, and the constant pi.
#include <cmath>

#include "engine/builtin/arguments.h"
#include "engine/builtin/x87_math.h"
#include "engine/builtin/x87_trigonometry.h"

namespace zw::builtin {
namespace {

// Infinite only where the reduced angle is exactly an odd multiple of pi/2. Inlined, so that
// the argument is not handed over through memory.
[[gnu::always_inline]] inline long double FiniteTan(long double x) {
  const long double t = x87::Tan(x);
  return std::isfinite(t) ? t : kNaN;
}

long double Pi(const Arguments& a) { return a.Count() == 0 ? x87::kPi : kNaN; }

long double PositiveLn(long double x) { return x > 0 ? x87::Ln(x) : kNaN; }

// Log(base, x). A result that is an integer k with base^k = x exactly comes out exact, so
// that Log(10, 1000) is 3 and not the neighbour that the quotient of two roundings gives.
long double Logarithm(const Arguments& a) {
  if (!a.Are(2)) return kNaN;
  const long double base = a.Value(0);
  const long double x = a.Value(1);
  if (!(base > 0) || base == 1 || !(x > 0)) return kNaN;
  const long double q = x87::Log2(x) / x87::Log2(base);
  const long double k = x87::FRndint(q);
  if (std::isfinite(q) &&
      std::fabs(q - k) <= 4 * std::numeric_limits<long double>::epsilon() * std::fabs(k) &&
      std::pow(base, k) == x)
    return k;
  return q;
}

}  // namespace
}  // namespace zw::builtin

using namespace zw;
using namespace zw::builtin;

ZW_BUILTIN_PAIR(Sin, sin, Apply<x87::Sin>)
ZW_BUILTIN_PAIR(Cos, cos, Apply<x87::Cos>)
ZW_BUILTIN_PAIR(Tan, tan, Apply<FiniteTan>)
ZW_BUILTIN_PAIR(ArcSin, arcsin, Apply<x87::ArcSin>)
ZW_BUILTIN_PAIR(ArcCos, arccos, Apply<x87::ArcCos>)
ZW_BUILTIN_PAIR(ArcTan, arctan, Apply<x87::ArcTan>)
ZW_BUILTIN_PAIR(Pi, pi, Pi)
ZW_BUILTIN(e, Apply<x87::Exp>)
ZW_BUILTIN_PAIR(Exp, exp, Apply<x87::Exp>)
ZW_BUILTIN_PAIR(Ln, ln, Apply<PositiveLn>)
ZW_BUILTIN_PAIR(Log, log, Logarithm)
ZW_BUILTIN_PAIR(Sqrt, sqrt, Apply<x87::FSqrt>)
ZW_BUILTIN_PAIR(Sinh, sinh, Apply<::sinhl>)
ZW_BUILTIN_PAIR(Cosh, cosh, Apply<::coshl>)
ZW_BUILTIN_PAIR(Tanh, tanh, Apply<::tanhl>)
