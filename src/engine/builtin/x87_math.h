#pragma once
// Elementary functions in 80-bit precision on the x87 unit's own instructions, several times
// faster than glibc's long double routines. Arguments are reduced here first, so that the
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
  return {r, static_cast<int>(static_cast<std::int64_t>(n) & 3)};
}

inline long double Sin(long double x) {
  const long double a = std::fabs(x);
  if (a <= kQuarterPi) return FSin(x);
  if (!(a < kReduceLimit)) return std::sin(x);  // also NaN and infinities
  const QuarterReduction red = ReduceQuarter(x);
  switch (red.q) {
    case 0: return FSin(red.r);
    case 1: return FCos(red.r);
    case 2: return -FSin(red.r);
    default: return -FCos(red.r);
  }
}

inline long double Cos(long double x) {
  const long double a = std::fabs(x);
  if (a <= kQuarterPi) return FCos(x);
  if (!(a < kReduceLimit)) return std::cos(x);
  const QuarterReduction red = ReduceQuarter(x);
  switch (red.q) {
    case 0: return FCos(red.r);
    case 1: return -FSin(red.r);
    case 2: return -FCos(red.r);
    default: return FSin(red.r);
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
