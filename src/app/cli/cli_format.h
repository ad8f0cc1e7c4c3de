#pragma once
// How eval and sample write one value.
#include <string>

#include "document/real.h"

namespace zw::cli {

// The general number format, or "undefined".
std::string FormatResult(Real value, bool undefined);
// The 10 bytes of the 80-bit value as 20 lowercase hex digits, sign and exponent first,
// or "undefined".
std::string FormatRawResult(Real value, bool undefined);

}  // namespace zw::cli
