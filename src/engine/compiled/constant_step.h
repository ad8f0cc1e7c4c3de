#pragma once
// A combination step on two numbers, made once when a text is compiled instead of at every
// evaluation.
#include "document/real.h"
#include "engine/compiled/program.h"

namespace zw {

// result combined at level with item's number (or raised to its whole-number exponent) when
// the step is defined and every stage gives the same bits for it; false leaves result as it
// was, for the step to be made at run time. The caller's floating-point flags are kept.
bool FoldConstantStep(int level, const Item& item, Real& result);

}  // namespace zw
