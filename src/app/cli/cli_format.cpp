#include "app/cli/cli_format.h"

#include <cstdint>

#include "document/numbers.h"

namespace zw::cli {

namespace {
constexpr const char* kUndefined = "undefined";
}  // namespace

std::string FormatResult(Real value, bool undefined) {
  return undefined ? kUndefined : FormatGeneral(value);
}

std::string FormatRawResult(Real value, bool undefined) {
  if (undefined) return kUndefined;
  static constexpr char kHex[] = "0123456789abcdef";
  std::uint8_t bytes[10];
  StoreReal10(value, bytes);  // little-endian: byte 9 holds the sign and exponent
  std::string text;
  for (int i = 9; i >= 0; --i) {
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 15];
  }
  return text;
}

}  // namespace zw::cli
