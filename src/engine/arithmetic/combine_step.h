#pragma once
// Combining a later piece's value with the running result at one operator level; shared by
// every evaluation path so that they fault on exactly the same steps.
#include "document/real.h"

namespace zw {

// Level 0 +, 1 -, 2 *, 3 /, 4 ^. Returns false (result unchanged) when the step is
// undefined: a divisor of exactly zero, a floating-point fault (invalid operation, division
// by zero, overflow) or a NaN result.
bool CombineStep(int level, Real& result, Real value);

}  // namespace zw
