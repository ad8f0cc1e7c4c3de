// Bisection on the order of the 80-bit values: ordinals are monotone and invertible, and the
// midpoint of far-apart ends lies halfway in count, not in value.
#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

#include "analysis/ordered_reals.h"

namespace zw {
namespace {

TEST(OrderedReals, OrdinalsFollowTheOrderAndComeBack) {
  const Real values[] = {-LDBL_MAX, -1e300L, -1, -LDBL_MIN, -LDBL_TRUE_MIN, 0,
                         LDBL_TRUE_MIN, LDBL_MIN, std::nextafter(1.0L, 2.0L), 3, LDBL_MAX};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(RealOfOrdinal(OrdinalOf(values[i])), values[i]) << i;
    if (i > 0) {
      EXPECT_LT(OrdinalOf(values[i - 1]), OrdinalOf(values[i])) << i;
    }
  }
  EXPECT_EQ(OrdinalOf(-0.0L), 0);
  EXPECT_EQ(OrdinalOf(LDBL_MIN) - OrdinalOf(std::nextafter(LDBL_MIN, 0.0L)), 1);
}

TEST(OrderedReals, MidpointsAndNeighbours) {
  EXPECT_EQ(OrderedMidpoint(-1, 1), 0);
  EXPECT_EQ(OrderedMidpoint(1, 2), 1.5L);  // one binade: the ordinary midpoint
  const Real far = OrderedMidpoint(LDBL_TRUE_MIN, LDBL_MAX);
  EXPECT_GT(far, 1e-10L);
  EXPECT_LT(far, 1e10L);
  const Real next = std::nextafter(1.0L, 2.0L);
  EXPECT_TRUE(AreNeighbours(1, next));
  EXPECT_EQ(OrderedMidpoint(1, next), 1);
  EXPECT_TRUE(AreNeighbours(-LDBL_TRUE_MIN, 0));
  EXPECT_FALSE(AreNeighbours(-LDBL_TRUE_MIN, LDBL_TRUE_MIN));
}

}  // namespace
}  // namespace zw
