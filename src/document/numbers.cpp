#include "document/numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace zw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent with any number of digits saturates here, far beyond the length of any text
// (the count of digits after the point), so exponent minus that count keeps its meaning.
constexpr std::int64_t kExponentLimit = 1000000000000000000;  // 10^18
// Beyond this magnitude 10^k is infinite in 80 bits anyway.
constexpr std::int64_t kPowerLimit = 100000;

std::int64_t Clamped(std::int64_t v, std::int64_t limit) {
  return v > limit ? limit : (v < -limit ? -limit : v);
}

// 10^k for k >= 0 by binary exponentiation in 80 bits: exact up to 10^27 (5^27 < 2^64),
// correctly rounded steps beyond; infinite once past the range.
Real PowerOfTen(std::int64_t k) {
  Real result = 1;
  Real square = 10;
  while (k > 0) {
    if (k & 1) result *= square;
    k >>= 1;
    if (k > 0) square *= square;
  }
  return result;
}

// Digits of a value written as d.ddd...e[+-]n with the given number of significant digits
// (correctly rounded from the 80-bit value). to_chars never uses the locale's separator.
struct Decimal {
  std::string digits;  // trailing zeros removed, at least one digit
  int exponent = 0;    // decimal exponent e of 0.d1d2... x 10^e
  bool negative = false;
};

Decimal ToDecimal(Real value, int significantDigits) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, significantDigits - 1);
  Decimal d;
  const char* p = buffer;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < result.ptr && *p != 'e'; ++p)
    if (IsDigit(*p)) d.digits += *p;
  const char* exponent = p + 1;
  if (exponent < result.ptr && *exponent == '+') ++exponent;
  std::from_chars(exponent, result.ptr, d.exponent);
  ++d.exponent;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The digits in fixed notation, without sign: 0.000ddd, ddd000 or dd.ddd.
std::string FixedNotation(const Decimal& d) {
  const int e = d.exponent;
  const int count = static_cast<int>(d.digits.size());
  std::string text;
  if (e <= 0) {
    text = "0.";
    text.append(-e, '0');
    text += d.digits;
  } else if (count <= e) {
    text = d.digits;
    text.append(e - count, '0');
  } else {
    text = d.digits.substr(0, e);
    text += '.';
    text += d.digits.substr(e);
  }
  return text;
}

// A plain decimal longer than this is not worth reading; the exact form is shorter.
constexpr std::size_t kMaxPlainLength = 24;
// Largest k for which 2^k is finite in 80 bits.
constexpr int kMaxPowerOfTwo = 16383;

// |value| as M*2^k or M/2^k/2^k2 with M the odd integer mantissa (at most 64 bits). Each step
// is exact: M reads exactly (digits accumulate below 2^64), 2^k by squaring is a power of two
// that stays finite, and multiplying or dividing by a power of two changes only the exponent
// as long as the result can hold M's bits, which the final value itself proves.
std::string ExactMantissaForm(Real magnitude) {
  int exponent = 0;
  const Real fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
  std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  int power = exponent - 64;
  while ((mantissa & 1u) == 0) {
    mantissa >>= 1;
    ++power;
  }
  std::string text = std::to_string(mantissa);
  if (power > 0) return text + "*2^" + std::to_string(power);
  for (int rest = -power; rest > 0; rest -= kMaxPowerOfTwo)
    text += "/2^" + std::to_string(rest < kMaxPowerOfTwo ? rest : kMaxPowerOfTwo);
  return text;
}

std::string NonFinite(Real value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// Fixed notation by integer arithmetic, exact as the library's: the value is m * 2^-k with
// the 64-bit mantissa m; the integer part and the decimals come from 128-bit products, the
// last decimal rounded half to even on the exact remainder. Only for |value| < 2^63 and up
// to 9 decimals (10^9 * m fits 128 bits); nullopt otherwise. The library's long double
// conversion runs multi-precision arithmetic and is some fifty times slower.
std::optional<std::string> FixedByIntegers(Real value, int decimals) {
  if (decimals < 0 || decimals > 9) return std::nullopt;
  std::uint8_t bytes[10];
  StoreReal10(value, bytes);
  std::uint64_t mantissa;
  std::memcpy(&mantissa, bytes, 8);
  const int exponent = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
  const bool negative = (bytes[9] & 0x80) != 0;
  const int k = 16383 + 63 - (exponent == 0 ? 1 : exponent);  // value = m * 2^-k
  if (k <= 0) return std::nullopt;                            // |value| >= 2^63
  using U128 = unsigned __int128;
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::uint64_t integer = 0;
  std::uint64_t fraction = 0;  // the decimals as an integer below scale
  if (k < 64 + 36) {  // else |value| < 2^-36 and every decimal up to the ninth is 0
    const U128 whole = k < 64 ? U128(mantissa >> k) : 0;
    const U128 rest = k < 64 ? U128(mantissa & ((std::uint64_t(1) << k) - 1)) : U128(mantissa);
    const U128 product = rest * scale;  // < 2^94
    U128 digits = product >> k;
    const U128 remainder = product - (digits << k);
    const U128 half = U128(1) << (k - 1);
    // The last digit written is the integer's own when there are no decimals.
    const bool odd = ((decimals == 0 ? whole : digits) & 1) != 0;
    if (remainder > half || (remainder == half && odd)) ++digits;
    integer = static_cast<std::uint64_t>(whole);
    fraction = static_cast<std::uint64_t>(digits);
    if (fraction == scale) {
      fraction = 0;
      ++integer;  // at most 2^63: fits
    }
  }
  std::string text;
  if (negative && (integer != 0 || fraction != 0)) text += '-';
  text += std::to_string(integer);
  if (decimals > 0) {
    std::string digits = std::to_string(fraction);
    text += '.';
    text.append(static_cast<std::size_t>(decimals) - digits.size(), '0');
    text += digits;
  }
  return text;
}

// Fixed notation with the given number of decimals; a result whose digits are all zero
// carries no minus sign.
std::string Fixed(Real value, int decimals) {
  if (std::optional<std::string> fast = FixedByIntegers(value, decimals)) return *fast;
  // Largest finite 80-bit value has 4933 integer digits.
  char buffer[5000];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
    text.erase(0, 1);
  return text;
}

}  // namespace

std::optional<Real> ReadNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == n) return std::nullopt;  // empty, or a sign alone

  // Digits, a point, or both: a lone point is 0, but an exponent needs one of them.
  const std::size_t mantissaStart = i;
  Real value = 0;
  std::int64_t fractionDigits = 0;
  for (; i < n && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
  if (i < n && text[i] == '.') {
    for (++i; i < n && IsDigit(text[i]); ++i) {
      value = value * 10 + (text[i] - '0');
      ++fractionDigits;
    }
  }
  if (i == mantissaStart) return std::nullopt;
  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    if (i == n || !IsDigit(text[i])) return std::nullopt;
    for (; i < n && IsDigit(text[i]); ++i) {
      exponent = exponent >= kExponentLimit / 10 ? kExponentLimit
                                                  : exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return std::nullopt;

  // Multiply by 10^k, or divide by 10^-k: dividing by an exact power keeps 0.5, 0.25 ...
  // exact where multiplying by a rounded 10^-k would not. A power too large for 80 bits
  // gives an infinite product (unreadable) or a zero quotient (an underflow reads as 0);
  // 0 times an infinite power is NaN and is unreadable too.
  const std::int64_t k = Clamped(exponent - fractionDigits, kPowerLimit);
  if (k > 0) value *= PowerOfTen(k);
  if (k < 0) value /= PowerOfTen(-k);
  if (!std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::string FormatGeneral(Real value) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return "0";
  const Decimal d = ToDecimal(value, 15);
  std::string text = d.negative ? "-" : "";
  const int e = d.exponent;
  if (e >= -3 && e <= 15) return text + FixedNotation(d);
  text += d.digits[0];
  if (d.digits.size() > 1) {
    text += '.';
    text += d.digits.substr(1);
  }
  text += 'E';
  text += std::to_string(e - 1);
  return text;
}

std::string FormatReadBack(Real value) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return std::signbit(value) ? "0*(-1)" : "0";
  const std::string sign = value < 0 ? "-" : "";
  const Real magnitude = std::fabs(value);
  // The shortest plain decimal that the number reader turns into these very bits.
  for (int digits = 1; digits <= 21; ++digits) {
    const std::string plain = FixedNotation(ToDecimal(magnitude, digits));
    if (plain.size() > kMaxPlainLength) continue;
    const std::optional<Real> back = ReadNumber(plain);
    if (back && SameReal(*back, magnitude)) return sign + plain;
  }
  return sign + ExactMantissaForm(magnitude);
}

std::string FormatFixed3(Real value) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Fixed(value, 3);
}

std::string FormatMaxDecimals(Real value, int maxDecimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  std::string text = Fixed(value, maxDecimals);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::optional<std::int32_t> RoundToInt32(Real value) {
  const Real rounded = RoundHalfEven(value);
  if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

std::optional<std::int64_t> TruncToInt64(Real value) {
  return IntegralToInt64(std::truncl(value));
}

}  // namespace zw
