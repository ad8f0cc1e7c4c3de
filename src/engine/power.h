#pragma once
// Base raised to Exponent, as the ^ operator computes it. Faults (overflow, 0 to a negative
// power, a negative base with a fractional exponent) show in the fenv flags, not in the value.
#include "document/real.h"

namespace zw {

Real Power(Real base, Real exponent);

}  // namespace zw
