#pragma once
// Elementary functions in 80-bit precision on the x87 unit's own instructions, several times
// faster than glibc's long double routines. Arguments are reduced here first, so that the
// instructions only see the ranges where they are accurate; non-finite arguments give the
// IEEE results (NaN for an invalid operation). Sine, cosine and tangent: x87_trigonometry.h.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/builtin/x87_exp_table.inc"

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

// A 64-bit constant as two doubles whose sum is exactly that constant: an 80-bit load costs
// as much as several multiplications on this unit, two double loads next to nothing.
struct SplitConstant {
  double hi, lo;
};

// In asm, because the compiler would fold the sums back into one 80-bit load.
inline long double Load(const SplitConstant& c) {
  long double r;
  asm("fldl %1\n\tfaddl %2" : "=&t"(r) : "m"(c.hi), "m"(c.lo));
  return r;
}

// x + c in two additions straight from memory, the low part first: one instruction less
// than Load(c) + x, and as exact where |x| is well below |c|.
inline long double AddLoad(long double x, const SplitConstant& c) {
  asm("faddl %1\n\tfaddl %2" : "+t"(x) : "m"(c.lo), "m"(c.hi));
  return x;
}

inline constexpr long double kPi = 0x1.921fb54442d1846ap+1L;
inline constexpr long double kHalfPi = 0x1.921fb54442d1846ap+0L;
inline constexpr SplitConstant kLn2 = {0x1.62e42fefa39efp-1, 0x1.acp-56};
inline constexpr SplitConstant kLog2e = {0x1.71547652b82fep+0, 0x1.78p-56};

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
  constexpr float kNearOne = 0.29f;  // below 1 - sqrt(2)/2
  const long double d = x - 1.0L;
  if (std::fabs(d) < kNearOne) return FYl2xp1(d, factor);
  return FYl2x(x, factor);
}

inline long double Ln(long double x) { return ScaledLog2(x, Load(kLn2)); }
inline long double Log2(long double x) { return ScaledLog2(x, 1.0L); }

// --- exponential ------------------------------------------------------------------------

// e^x for the whole range: 2^n * 2^(r * log2 e) with x = n ln2 + r, on f2xm1 and fscale,
// which also give the gradual underflow. ln2 in two doubles; the first has 48 bits, so that
// n * piece is exact for every n the finite range needs. The second one's rounding moves r
// by less than 2^-88, far below a unit in the last place of e^r.
inline long double ExpAnywhere(long double x) {
  constexpr double kLn2Hi = 0x1.62e42fefa39e0p-1;
  constexpr double kLn2Lo = 0x1.e6af278ece601p-50;
  constexpr double kLog2eRounded = 0x1.71547652b82fep+0;  // only picks n
  constexpr float kOverflow = 11400.0f;    // e^x is infinite beyond
  constexpr float kUnderflow = -11500.0f;  // e^x rounds to 0 below
  if (std::isnan(x)) return x;
  if (x > kOverflow) return std::numeric_limits<long double>::infinity();
  if (x < kUnderflow) return 0.0L;
  const long double n = FRndint(x * kLog2eRounded);
  const long double r = (x - n * kLn2Hi) - n * kLn2Lo;
  return FScale(F2xm1(r * Load(kLog2e)) + 1.0L, n);
}

// 2^m for a normal result, built from its bits (fscale costs as much as the rest of Exp).
inline long double Pow2(std::int64_t m) {
  long double r = 0;
  const std::uint64_t mantissa = std::uint64_t{1} << 63;
  const auto exponent = static_cast<std::uint16_t>(m + 16383);
  std::memcpy(&r, &mantissa, 8);
  std::memcpy(reinterpret_cast<char*>(&r) + 8, &exponent, 2);
  return r;
}

// e^x = 2^m * 2^(j/128) * e^r with x = (128 m + j) ln2/128 + r, |r| <= ln2/256: the
// table's two parts and a polynomial of degree 6 for e^r - 1 (its remainder is below 2^-71
// of e^r), in ordinary multiplications and additions, grouped so that few of them wait for
// each other, where f2xm1 and fscale would hold the unit for their whole latency. Within the
// normal range of the results; beyond, and for NaN and infinities, ExpAnywhere.
inline long double Exp(long double x) {
  constexpr float kFastRange = 11350.0f;  // e^x and e^-x are normal numbers below
  constexpr long double k128ByLn2 = 0x1.71547652b82fe178p+7L;
  constexpr long double kLn2By128Hi = 0x1.62e42fefa38p-8L;  // 42 bits: k times it is exact
  constexpr long double kLn2By128Lo = 0x1.ef35793c7673007ep-52L;
  // 1/n! as doubles, written out: with -frounding-math the compiler would divide at run
  // time. Their rounding changes r^3/6 and beyond by less than 2^-80 of e^r.
  constexpr double kC3 = 0x1.5555555555555p-3, kC4 = 0x1.5555555555555p-5;
  constexpr double kC5 = 0x1.1111111111111p-7, kC6 = 0x1.6c16c16c16c17p-10;
  if (!(std::fabs(x) <= kFastRange)) return ExpAnywhere(x);
  const long double kf = FRndint(x * k128ByLn2);
  const std::int64_t k = WholeToInteger(kf);
  const long double r = (x - kf * kLn2By128Hi) - kf * kLn2By128Lo;
  const long double r2 = r * r;
  const long double low = 0.5L + r * kC3;     // r^2 (1/2 + r/6)
  const long double high = kC4 + r * kC5;     // r^4 (1/24 + r/120 + r^2/720)
  const long double q = r + (r2 * low + (r2 * r2) * (high + r2 * kC6));
  const TwoPartValue& t = kExp2Fractions[k & 127];
  const long double v = t.hi + (t.lo + t.hi * q);
  // 2^m as a double where it is one (|x| below about 709): one multiplication from a
  // plain 8-byte word.
  const std::int64_t m = k >> 7;
  if (m >= -1022 && m <= 1023)
    return v * std::bit_cast<double>(static_cast<std::uint64_t>(m + 1023) << 52);
  return v * Pow2(m);
}

}  // namespace zw::x87
