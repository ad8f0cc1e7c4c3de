#pragma once
// Distances between 80-bit values in units in the last place.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zw::testing {

// Position of v on the line of all 80-bit values, so that neighbours differ by 1.
inline __int128 Ordinal(long double v) {
  unsigned char bytes[16] = {};
  std::memcpy(bytes, &v, 10);
  std::uint64_t mantissa;
  std::uint16_t signExponent;
  std::memcpy(&mantissa, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  const int exponent = signExponent & 0x7fff;
  const __int128 magnitude =
      exponent == 0 ? __int128(mantissa)
                    : __int128(exponent) * (__int128(1) << 63) + (mantissa - (1ULL << 63));
  return (signExponent & 0x8000) ? -magnitude : magnitude;
}

// 0 for two NaNs and for +0 against -0; huge for a NaN against a number.
inline double UlpDistance(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : 1e30;
  if (a == b) return 0;
  const __int128 d = Ordinal(a) - Ordinal(b);
  return double(d < 0 ? -d : d);
}

}  // namespace zw::testing
