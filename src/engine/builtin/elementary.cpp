// Trigonometric, exponential and logarithmic functions, and the constant pi.
#include <cmath>

#include "engine/builtin/arguments.h"
#include "engine/builtin/x87_math.h"

namespace zw::builtin {
namespace {

long double Sine(const Arguments& a) { return a.Unary(x87::Sin); }
long double Cosine(const Arguments& a) { return a.Unary(x87::Cos); }
long double Tangent(const Arguments& a) {
  // Infinite only where the reduced angle is exactly an odd multiple of pi/2.
  return a.Unary([](long double x) {
    const long double t = x87::Tan(x);
    return std::isfinite(t) ? t : kNaN;
  });
}
long double ArcSine(const Arguments& a) { return a.Unary(x87::ArcSin); }
long double ArcCosine(const Arguments& a) { return a.Unary(x87::ArcCos); }
long double ArcTangent(const Arguments& a) { return a.Unary(x87::ArcTan); }

long double Pi(const Arguments& a) { return a.Count() == 0 ? x87::kPi : kNaN; }

long double Exponential(const Arguments& a) { return a.Unary(x87::Exp); }

long double NaturalLog(const Arguments& a) {
  return a.Unary([](long double x) { return x > 0 ? x87::Ln(x) : kNaN; });
}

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

long double SquareRoot(const Arguments& a) { return a.Unary(x87::FSqrt); }

long double HyperbolicSine(const Arguments& a) {
  return a.Unary([](long double x) { return std::sinh(x); });
}
long double HyperbolicCosine(const Arguments& a) {
  return a.Unary([](long double x) { return std::cosh(x); });
}
long double HyperbolicTangent(const Arguments& a) {
  return a.Unary([](long double x) { return std::tanh(x); });
}

}  // namespace
}  // namespace zw::builtin

using namespace zw::builtin;

ZW_BUILTIN_PAIR(Sin, sin, Sine)
ZW_BUILTIN_PAIR(Cos, cos, Cosine)
ZW_BUILTIN_PAIR(Tan, tan, Tangent)
ZW_BUILTIN_PAIR(ArcSin, arcsin, ArcSine)
ZW_BUILTIN_PAIR(ArcCos, arccos, ArcCosine)
ZW_BUILTIN_PAIR(ArcTan, arctan, ArcTangent)
ZW_BUILTIN_PAIR(Pi, pi, Pi)
ZW_BUILTIN(e, Exponential)
ZW_BUILTIN_PAIR(Exp, exp, Exponential)
ZW_BUILTIN_PAIR(Ln, ln, NaturalLog)
ZW_BUILTIN_PAIR(Log, log, Logarithm)
ZW_BUILTIN_PAIR(Sqrt, sqrt, SquareRoot)
ZW_BUILTIN_PAIR(Sinh, sinh, HyperbolicSine)
ZW_BUILTIN_PAIR(Cosh, cosh, HyperbolicCosine)
ZW_BUILTIN_PAIR(Tanh, tanh, HyperbolicTangent)
