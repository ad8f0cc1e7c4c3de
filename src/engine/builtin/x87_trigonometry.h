#pragma once
// sin, cos and tan in 80-bit precision: the argument reduced to |r| <= pi/4 by a split pi/2,
// then minimax polynomials in z = r^2 evaluated by Estrin's scheme. No 80-bit constant is
// loaded on the way (SplitConstant), and no 80-bit value goes through memory. Successive calls
// overlap, so the number of x87 instructions, more than the length of the dependent chain,
// sets the speed.
#include <cmath>
#include <cstddef>

#include "engine/builtin/x87_math.h"

namespace zw::x87 {

// --- argument reduction ------------------------------------------------------------------

// x = n * pi/2 + r with q = n mod 4. |r| <= pi/4 except where x * 2/pi (rounded to a double's
// precision) falls across a half, which leaves r a little beyond; the polynomials allow for it.
struct QuarterReduction {
  long double r;
  int q;
};

// pi/2 in pieces such that n * piece is exact for every n below the range's limit except the
// last piece's: r keeps its full precision even right next to a multiple of pi/2.
inline constexpr double kHalfPiShort[] = {  // three pieces of 53 bits: n < 2^11
    0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54, -0x1.f1976b7ed8fbcp-110};
inline constexpr double kHalfPiLong[] = {  // 32, 32, 32 and 53 bits: n < 2^32
    0x1.921fb544p+0, 0x1.0b4611a6p-34, 0x1.3198a2ep-69, 0x1.b839a252049c1p-104};

template <std::size_t kPieces>
inline QuarterReduction ReduceBy(long double x, const double (&halfPi)[kPieces]) {
  constexpr double kTwoOverPiRounded = 0x1.45f306dc9c883p-1;  // only picks n
  const long double n = FRndint(x * kTwoOverPiRounded);
  long double r = x;
  for (const double piece : halfPi) r -= n * piece;
  return {r, static_cast<int>(WholeToInteger(n) & 3)};
}

enum class TrigRange {
  Tiny,    // |x| < 2^-32, where sin x and tan x round to x and cos x to 1
  Short,   // |x| < 2^11: kHalfPiShort
  Long,    // |x| < 2^32: kHalfPiLong
  Beyond,  // glibc's reduction; also infinities and NaN
};

// Float limits, which load cheaply.
inline TrigRange RangeOf(long double x) {
  const long double a = std::fabs(x);
  if (a < 0x1p11f) return a < 0x1p-32f ? TrigRange::Tiny : TrigRange::Short;
  return a < 0x1p32f ? TrigRange::Long : TrigRange::Beyond;
}

// --- polynomials ------------------------------------------------------------------------

// Weighted minimax fits on |r| <= pi/4 (with a margin) for the relative error, coefficient
// after coefficient rounded to the precision it is kept in and the rest refitted: 2^-68.7
// for sin, 2^-74.6 for cos before rounding in the evaluation (minimax_coefficients.py). Only
// the leading coefficients need 64 bits; the others are doubles.
inline constexpr SplitConstant kSin3 = {-0x1.5555555555555p-3, -0x1.4b8p-57};
inline constexpr SplitConstant kSin5 = {0x1.111111111110bp-7, -0x1.ca0p-62};
inline constexpr double kSin[] = {-0x1.a01a01a018a49p-13, 0x1.71de3a532dbbep-19,
                                  -0x1.ae64528a000a4p-26, 0x1.61208a2d10534p-33,
                                  -0x1.aaa14b1ae66dap-41};  // r^7 .. r^15
inline constexpr SplitConstant kCos4 = {0x1.5555555555555p-5, 0x1.4d0p-59};
inline constexpr double kCos[] = {-0x1.6c16c16c16c10p-10, 0x1.a01a01a018e6ap-16,
                                  -0x1.27e4fb76094a0p-22, 0x1.1eed8cb251be1p-29,
                                  -0x1.939349324603ap-37, 0x1.aacd3264da0a5p-45};  // r^6 .. r^16

// r + r^3 (s3 + s5 z + ... + s15 z^6)
inline long double SinPolynomial(long double r) {
  const double* c = kSin;
  const long double z = r * r, z2 = z * z, z4 = z2 * z2;
  const long double low = AddLoad(Load(kSin5) * z, kSin3) + (c[0] + c[1] * z) * z2;
  const long double high = (c[2] + c[3] * z) + c[4] * z2;
  return r + r * z * (low + z4 * high);
}

// 1 - z/2 + z^2 (c4 + c6 z + ... + c16 z^6)
inline long double CosPolynomial(long double r) {
  const double* c = kCos;
  const long double z = r * r, z2 = z * z, z4 = z2 * z2;
  const long double low = AddLoad(c[0] * z, kCos4) + (c[1] + c[2] * z) * z2;
  const long double high = (c[3] + c[4] * z) + c[5] * z2;
  return (1.0L - z * 0.5L) + z2 * (low + z4 * high);
}

// sin(n pi/2 + r) for n mod 4 = q
inline long double SinInQuadrant(long double r, int q) {
  switch (q & 3) {
    case 0: return SinPolynomial(r);
    case 1: return CosPolynomial(r);
    case 2: return -SinPolynomial(r);
    default: return -CosPolynomial(r);
  }
}

// --- sin, cos, tan ------------------------------------------------------------------------
// Each range calls its own reduction and evaluation: merged into one path, the compiler
// spills r to memory as an 80-bit value. Always inlined into the exported functions for the
// same reason.

#define ZW_X87_INLINE [[gnu::always_inline]] inline

ZW_X87_INLINE long double SinReduced(QuarterReduction red) { return SinInQuadrant(red.r, red.q); }

ZW_X87_INLINE long double CosReduced(QuarterReduction red) {
  return SinInQuadrant(red.r, red.q + 1);
}

// Both polynomials share z and run side by side; in odd quadrants tan is -cot r, infinite
// for r = 0.
ZW_X87_INLINE long double TanReduced(QuarterReduction red) {
  const long double s = SinPolynomial(red.r), c = CosPolynomial(red.r);
  return (red.q & 1) == 0 ? s / c : -c / s;
}

ZW_X87_INLINE long double Sin(long double x) {
  switch (RangeOf(x)) {
    case TrigRange::Tiny: return x;  // also -0, which x - 0 * pi/2 would turn into +0
    case TrigRange::Short: [[likely]] return SinReduced(ReduceBy(x, kHalfPiShort));
    case TrigRange::Long: return SinReduced(ReduceBy(x, kHalfPiLong));
    default: return std::sin(x);  // also NaN and infinities
  }
}

ZW_X87_INLINE long double Cos(long double x) {
  switch (RangeOf(x)) {
    case TrigRange::Tiny: return 1.0L;
    case TrigRange::Short: [[likely]] return CosReduced(ReduceBy(x, kHalfPiShort));
    case TrigRange::Long: return CosReduced(ReduceBy(x, kHalfPiLong));
    default: return std::cos(x);
  }
}

ZW_X87_INLINE long double Tan(long double x) {
  switch (RangeOf(x)) {
    case TrigRange::Tiny: return x;
    case TrigRange::Short: [[likely]] return TanReduced(ReduceBy(x, kHalfPiShort));
    case TrigRange::Long: return TanReduced(ReduceBy(x, kHalfPiLong));
    default: return std::tan(x);
  }
}

#undef ZW_X87_INLINE

}  // namespace zw::x87
