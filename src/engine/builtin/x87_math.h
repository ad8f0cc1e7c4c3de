#pragma once
// Elementary functions in 80-bit precision on the x87 unit's own instructions (sin and cos
// by polynomials), several times faster than glibc's long double routines. Arguments are reduced here first, so that the
// instructions only see the ranges where they are accurate; non-finite arguments give the
// IEEE results (NaN for an invalid operation).
#include <cmath>
#include <cstdint>
#include <limits>

namespace zw::x87 {

// --- single instructions ---------------------------------------------------------------

// One instruction on st(0).
#define ZW_X87_UNARY(name, instruction)      \
  inline long double name(long double x) {  \
    long double r;                           \
    asm(instruction : "=t"(r) : "0"(x));     \
    return r;                                \
  }

// One instruction on st(0) = x and st(1) = y that leaves its result in st(1) and pops.
#define ZW_X87_BINARY_POP(name, instruction)                  \
  inline long double name(long double x, long double y) {     \
    long double r;                                            \
    asm(instruction : "=t"(r) : "0"(x), "u"(y) : "st(1)");    \
    return r;                                                 \
  }

ZW_X87_UNARY(FSin, "fsin")
ZW_X87_UNARY(FCos, "fcos")
ZW_X87_UNARY(F2xm1, "f2xm1")      // 2^x - 1, for |x| <= 1
ZW_X87_UNARY(FRndint, "frndint")  // to an integer in the current rounding mode
ZW_X87_UNARY(FSqrt, "fsqrt")
ZW_X87_BINARY_POP(FPatan, "fpatan")    // atan(y / x) in the quadrant of (x, y)
ZW_X87_BINARY_POP(FYl2x, "fyl2x")      // y * log2(x)
ZW_X87_BINARY_POP(FYl2xp1, "fyl2xp1")  // y * log2(1 + x), for |x| < 1 - sqrt(2)/2

#undef ZW_X87_UNARY
#undef ZW_X87_BINARY_POP

inline long double FAtan2(long double y, long double x) { return FPatan(x, y); }

inline long double FTan(long double x) {
  long double r, one;
  asm("fptan" : "=t"(one), "=u"(r) : "0"(x));  // pushes 1 above the tangent
  (void)one;
  return r;
}

// A whole number below 2^63 in magnitude as an integer, in one instruction: a cast would
// switch the rounding mode to truncation and back, which costs more than a sine.
inline std::int64_t WholeToInteger(long double whole) {
  std::int64_t r;
  asm("fistpll %0" : "=m"(r) : "t"(whole) : "st");
  return r;
}

// x * 2^trunc(n), exact unless the result leaves the range
inline long double FScale(long double x, long double n) {
  long double r;
  asm("fscale" : "=t"(r) : "0"(x), "u"(n));
  return r;
}

// Remainder of x / y with the quotient truncated (as fmod); fprem reduces by at most 2^63
// per step, so it repeats until the partial flag C2 is clear.
inline long double FPrem(long double x, long double y) {
  long double r;
  asm("1:\n\t"
      "fprem\n\t"
      "fnstsw %%ax\n\t"
      "testw $0x400, %%ax\n\t"
      "jnz 1b"
      : "=t"(r)
      : "0"(x), "u"(y)
      : "ax", "cc");
  return r;
}

// --- constants (64-bit mantissas, rounded to nearest) ------------------------------------

inline constexpr long double kPi = 0x1.921fb54442d1846ap+1L;
inline constexpr long double kHalfPi = 0x1.921fb54442d1846ap+0L;
inline constexpr long double kQuarterPi = 0x1.921fb54442d1846ap-1L;
inline constexpr long double kTwoOverPi = 0x1.45f306dc9c882a54p-1L;
inline constexpr long double kLn2 = 0x1.62e42fefa39ef358p-1L;
inline constexpr long double kLog2e = 0x1.71547652b82fe178p+0L;

// --- sin, cos, tan ---------------------------------------------------------------------

// x = n * pi/2 + r with |r| about pi/4 at most and q = n mod 4. pi/2 in four pieces: the first
// three with 32 bits each, so that n * piece is exact for |n| < 2^32, the last one rounded.
struct QuarterReduction {
  long double r;
  int q;
};

inline constexpr long double kReduceLimit = 0x1p32L;  // beyond it glibc's reduction is used

inline QuarterReduction ReduceQuarter(long double x) {
  constexpr long double kP1 = 0x1.921fb54400000000p+0L;
  constexpr long double kP2 = 0x1.0b4611a600000000p-34L;
  constexpr long double kP3 = 0x1.3198a2e000000000p-69L;
  constexpr long double kP4 = 0x1.b839a252049c1114p-104L;
  const long double n = FRndint(x * kTwoOverPi);
  long double r = x - n * kP1;
  r -= n * kP2;
  r -= n * kP3;
  r -= n * kP4;
  return {r, static_cast<int>(WholeToInteger(n) & 3)};
}

// sin and cos on |r| <= pi/4 by their Taylor series, to the first term below 2^-66 of the
// result: within an ulp, and several times faster than fsin and fcos. Below 2^-32 sin r rounds
// to r (which keeps -0 and subnormals) and cos r to 1.
struct TaylorCoefficients {
  long double c[10];  // the terms r^(first + 2k) / (first + 2k)!, signs alternating from first
};

// Evaluated by the compiler (a constant expression), not at run time. first is 2 or 3.
constexpr TaylorCoefficients Taylor(int first) {
  TaylorCoefficients t{};
  long double factorial = 1;  // (first - 2)!
  for (int k = 0; k < 10; ++k) {
    const int n = first + 2 * k;
    factorial *= static_cast<long double>(n - 1) * n;
    t.c[k] = (((n / 2) % 2 == 0) ? 1.0L : -1.0L) / factorial;
  }
  return t;
}

inline constexpr TaylorCoefficients kSinTerms = Taylor(3);  // r^3 .. r^21
inline constexpr TaylorCoefficients kCosTerms = Taylor(2);  // r^2 .. r^20

// The polynomials in z = r^2 by Estrin's scheme: independent pairs of terms combined by
// powers of z, so that the multiplications overlap instead of waiting on each other.
inline long double SinPolynomial(long double r) {
  if (std::fabs(r) < 0x1p-32L) return r;
  const long double* c = kSinTerms.c;
  const long double z = r * r, z2 = z * z, z4 = z2 * z2;
  const long double low = (c[0] + c[1] * z) + (c[2] + c[3] * z) * z2;
  const long double high = (c[4] + c[5] * z) + (c[6] + c[7] * z) * z2;
  const long double p = low + z4 * (high + z4 * (c[8] + c[9] * z));
  return r + r * z * p;
}

inline long double CosPolynomial(long double r) {
  const long double* c = kCosTerms.c;
  const long double z = r * r, z2 = z * z, z4 = z2 * z2;
  const long double low = (c[1] + c[2] * z) + (c[3] + c[4] * z) * z2;
  const long double high = (c[5] + c[6] * z) + (c[7] + c[8] * z) * z2;
  const long double p = low + z4 * (high + z4 * c[9]);
  return 1.0L - z * 0.5L + z2 * p;
}

inline long double Sin(long double x) {
  const long double a = std::fabs(x);
  if (a <= kQuarterPi) return SinPolynomial(x);
  if (!(a < kReduceLimit)) return std::sin(x);  // also NaN and infinities
  const QuarterReduction red = ReduceQuarter(x);
  switch (red.q) {
    case 0: return SinPolynomial(red.r);
    case 1: return CosPolynomial(red.r);
    case 2: return -SinPolynomial(red.r);
    default: return -CosPolynomial(red.r);
  }
}

inline long double Cos(long double x) {
  const long double a = std::fabs(x);
  if (a <= kQuarterPi) return CosPolynomial(x);
  if (!(a < kReduceLimit)) return std::cos(x);
  const QuarterReduction red = ReduceQuarter(x);
  switch (red.q) {
    case 0: return CosPolynomial(red.r);
    case 1: return -SinPolynomial(red.r);
    case 2: return -CosPolynomial(red.r);
    default: return SinPolynomial(red.r);
  }
}

inline long double Tan(long double x) {
  const long double a = std::fabs(x);
  if (a <= kQuarterPi) return FTan(x);
  if (!(a < kReduceLimit)) return std::tan(x);
  const QuarterReduction red = ReduceQuarter(x);
  if ((red.q & 1) == 0) return FTan(red.r);
  return -1.0L / FTan(red.r);  // -cot r; infinite for r = 0
}

// --- inverse functions ----------------------------------------------------------------

inline long double ArcTan(long double x) { return FAtan2(x, 1.0L); }

// sqrt(1 - x^2) as sqrt((1 - x)(1 + x)): 1 - x is exact where the cancellation is.
inline long double Cofunction(long double x) { return FSqrt((1.0L - x) * (1.0L + x)); }

// NaN outside [-1, 1].
inline long double ArcSin(long double x) {
  if (!(std::fabs(x) <= 1.0L)) return std::numeric_limits<long double>::quiet_NaN();
  return FAtan2(x, Cofunction(x));
}

inline long double ArcCos(long double x) {
  if (!(std::fabs(x) <= 1.0L)) return std::numeric_limits<long double>::quiet_NaN();
  return FAtan2(Cofunction(x), x);
}

// --- logarithms -------------------------------------------------------------------------

// factor * log2(x); near 1 through log2(1 + (x - 1)), where x - 1 is exact.
inline long double ScaledLog2(long double x, long double factor) {
  constexpr long double kNearOne = 0.29L;  // below 1 - sqrt(2)/2
  const long double d = x - 1.0L;
  if (std::fabs(d) < kNearOne) return FYl2xp1(d, factor);
  return FYl2x(x, factor);
}

inline long double Ln(long double x) { return ScaledLog2(x, kLn2); }
inline long double Log2(long double x) { return ScaledLog2(x, 1.0L); }

// --- exponential ------------------------------------------------------------------------

// e^x = 2^n * 2^(r * log2 e) with x = n ln2 + r. ln2 in two pieces; the first has 48 bits,
// so that n * piece is exact for every n the finite range needs.
inline long double Exp(long double x) {
  constexpr long double kLn2Hi = 0x1.62e42fefa39e0000p-1L;
  constexpr long double kLn2Lo = 0x1.e6af278ece600fccp-50L;
  constexpr long double kOverflow = 11400.0L;    // e^x is infinite beyond
  constexpr long double kUnderflow = -11500.0L;  // e^x rounds to 0 below
  if (std::isnan(x)) return x;
  if (x > kOverflow) return std::numeric_limits<long double>::infinity();
  if (x < kUnderflow) return 0.0L;
  const long double n = FRndint(x * kLog2e);
  const long double r = (x - n * kLn2Hi) - n * kLn2Lo;
  return FScale(F2xm1(r * kLog2e) + 1.0L, n);
}

}  // namespace zw::x87
