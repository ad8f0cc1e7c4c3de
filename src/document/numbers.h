#pragma once
// Shared number helpers: the number syntax of expressions, the number-to-text formats,
// rounding and checked integer conversion.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/real.h"

namespace zw {

// Reads a whole text as a number: leading blanks (code 32), optional sign, digits with an
// optional point, optional E/e exponent. Digits accumulate as value*10+digit in 80 bits, the
// power of ten is applied at the end, the sign last. Nothing may follow. A result that
// overflows or is NaN does not read. Returns nullopt when the text does not read.
std::optional<Real> ReadNumber(std::string_view text);

// General format: at most 15 significant digits, fixed notation for decimal exponents
// -3..15 (of 0.d1d2... x 10^e), otherwise d.dddE[-]n; trailing zeros dropped; "." always.
// Infinite values are "INF" / "-INF", NaN is "NAN".
std::string FormatGeneral(Real value);
// A text that the evaluator reads back to exactly these 10 bytes, for numbers the program
// writes into terms and fields that are evaluated again. The shortest plain decimal that
// reads back ("0.00001", "150000000000000000000", "-2.5") where one of at most 24
// characters exists, else the odd integer mantissa times or divided by powers of two
// ("12297829382473034411/2^65" for 1/3, "1/2^16383/2^62" for the smallest denormal); every
// step of that form is exact in 80 bits. Negative zero is "0*(-1)". Infinite values and NaN have no such text and
// come out as in the general format.
std::string FormatReadBack(Real value);
// "0.000": exactly three decimals.
std::string FormatFixed3(Real value);
// "0.###" (maxDecimals 3) and "0.######" (6): trailing zeros and a trailing point dropped.
std::string FormatMaxDecimals(Real value, int maxDecimals);

// Round to the nearest integer, halves to even (the FPU's default mode). Inline frndint:
// the renderer rounds every sample, and nearbyintl saves and restores the whole FPU
// environment at each call. frndint raises only the inexact flag, which no one tests.
inline Real RoundHalfEven(Real value) {
  Real rounded;
  asm("frndint" : "=t"(rounded) : "0"(value));
  return rounded;
}
// An integral value to a 64-bit integer; nullopt when it is not finite or outside the range.
// fistp in the current (nearest) mode is exact for integral values; the compiler's truncating
// conversion would switch the FPU's rounding mode twice per call.
inline std::optional<std::int64_t> IntegralToInt64(Real integral) {
  constexpr Real kTwoTo63 = 9223372036854775808.0L;  // exact in 80 bits
  if (!(integral >= -kTwoTo63 && integral < kTwoTo63)) return std::nullopt;
  std::int64_t result;
  asm("fistpll %0" : "=m"(result) : "t"(integral) : "st");
  return result;
}

// Round, then convert; nullopt when the value is not finite or outside the 64-bit range
// (the "overflow in the rounding").
inline std::optional<std::int64_t> RoundToInt64(Real value) {
  return IntegralToInt64(RoundHalfEven(value));
}
std::optional<std::int32_t> RoundToInt32(Real value);
// Truncate towards zero, checked the same way.
std::optional<std::int64_t> TruncToInt64(Real value);

}  // namespace zw
