#pragma once
// The number type of every value: x87 80-bit extended precision, and its 10-byte image.
#include <cstdint>
#include <cstring>

namespace zw {

using Real = long double;
static_assert(sizeof(long double) == 16 && __LDBL_MANT_DIG__ == 64,
              "long double must be the x87 80-bit extended type");

// 80-bit value as its first 10 bytes (mantissa, then sign and exponent), little-endian.
inline void StoreReal10(Real value, std::uint8_t* bytes10) {
  std::uint8_t full[sizeof(Real)] = {};
  std::memcpy(full, &value, sizeof(Real));
  std::memcpy(bytes10, full, 10);
}

inline Real LoadReal10(const std::uint8_t* bytes10) {
  std::uint8_t full[sizeof(Real)] = {};
  std::memcpy(full, bytes10, 10);
  Real value;
  std::memcpy(&value, full, sizeof(Real));
  return value;
}

// A packed 10-byte field inside a record whose layout is part of the file format.
struct Real10 {
  std::uint8_t bytes[10] = {};
  Real10() = default;
  Real10(Real value) { StoreReal10(value, bytes); }  // NOLINT: implicit by design
  operator Real() const { return LoadReal10(bytes); }  // NOLINT
  Real10& operator=(Real value) { StoreReal10(value, bytes); return *this; }
};
static_assert(sizeof(Real10) == 10 && alignof(Real10) == 1);

// The same 80-bit value bit for bit: NaNs of the same bits are the same, 0 and -0 are not (as
// in the file, which stores the 10 bytes).
inline bool SameReal(const Real& a, const Real& b) { return std::memcmp(&a, &b, 10) == 0; }

// Colours are 0x00BBGGRR (low byte red).
using Color = std::uint32_t;

}  // namespace zw
