#pragma once
// The 80-bit values in their order as integers: bisection on these ordinals halves the number
// of values between two ends, so it ends at two neighbours in at most 80 steps, also across
// many binades (a bracket from -1 to 1e-300 would take thousands of ordinary halvings).
#include "document/real.h"

namespace zw {

using RealOrdinal = __int128;

// Position of a finite value among all finite values; -0 and +0 share 0.
RealOrdinal OrdinalOf(Real value);
Real RealOfOrdinal(RealOrdinal ordinal);

// The value halfway between a and b in that order (a < b, both finite); a or b itself when
// they are neighbours.
Real OrderedMidpoint(Real a, Real b);

// Whether no value lies strictly between a and b.
bool AreNeighbours(Real a, Real b);

}  // namespace zw
