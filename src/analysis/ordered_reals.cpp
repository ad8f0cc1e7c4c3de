#include "analysis/ordered_reals.h"

#include <cstdint>
#include <cstring>

namespace zw {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

}  // namespace

RealOrdinal OrdinalOf(Real value) {
  std::uint8_t bytes[10];
  StoreReal10(value, bytes);
  std::uint64_t mantissa;
  std::memcpy(&mantissa, bytes, 8);
  const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8);
  const unsigned exponent = top & 0x7FFF;
  // Denormals (exponent 0) come first, then each binade holds 2^63 values.
  const RealOrdinal magnitude =
      exponent == 0 ? RealOrdinal(mantissa)
                    : (RealOrdinal(exponent) << 63) + RealOrdinal(mantissa & ~kIntegerBit);
  return (top & 0x8000) != 0 ? -magnitude : magnitude;
}

Real RealOfOrdinal(RealOrdinal ordinal) {
  const bool negative = ordinal < 0;
  const RealOrdinal magnitude = negative ? -ordinal : ordinal;
  const unsigned exponent = static_cast<unsigned>(magnitude >> 63);
  std::uint64_t mantissa = static_cast<std::uint64_t>(magnitude) & ~kIntegerBit;
  if (exponent != 0) mantissa |= kIntegerBit;
  std::uint8_t bytes[10];
  std::memcpy(bytes, &mantissa, 8);
  const unsigned top = exponent | (negative ? 0x8000u : 0u);
  bytes[8] = static_cast<std::uint8_t>(top & 0xFF);
  bytes[9] = static_cast<std::uint8_t>(top >> 8);
  return LoadReal10(bytes);
}

Real OrderedMidpoint(Real a, Real b) {
  const RealOrdinal oa = OrdinalOf(a), ob = OrdinalOf(b);
  // Halving the difference first: the sum could not overflow here, but this stays exact for
  // ends of either sign.
  return RealOfOrdinal(oa + (ob - oa) / 2);
}

bool AreNeighbours(Real a, Real b) {
  const RealOrdinal difference = OrdinalOf(b) - OrdinalOf(a);
  return difference <= 1 && difference >= -1;
}

}  // namespace zw
