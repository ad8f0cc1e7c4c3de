// Any text either reads as a finite number or not; what reads prints in the general format
// and that text reads back to within 15 significant digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "document/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<zw::Real> value = zw::ReadNumber(text);
  if (!value) return 0;
  if (!std::isfinite(*value)) std::abort();
  const std::optional<zw::Real> again = zw::ReadNumber(zw::FormatGeneral(*value));
  if (!again) std::abort();
  if (std::fabs(*again - *value) > std::fabs(*value) * 1e-14L) std::abort();
  zw::FormatFixed3(*value);
  zw::FormatMaxDecimals(*value, 6);
  return 0;
}
