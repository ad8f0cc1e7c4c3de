// What the editing dialogs may store: regions that can be shown, lines at least a pixel apart.
#include "view/dialog_limits.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(DialogLimits, RegionAndSpacing) {
  const SurfaceSize surface{600, 500};
  EXPECT_TRUE(RegionFits(surface, {-5, 5, -2, 8}));
  EXPECT_TRUE(RegionFits(surface, {1e6L, 1e6L + 1, 0, 1}));  // origin at -6e8
  EXPECT_FALSE(RegionFits(surface, {1e9L, 1e9L + 1, 0, 1}));
  EXPECT_FALSE(RegionFits(surface, {0, 1, 1e9L, 1e9L + 1}));
  EXPECT_FALSE(RegionFits(surface, {0, 1e-4930L, 0, 1}));        // the scale overflows
  EXPECT_FALSE(RegionFits(surface, {-1e4932L, 1e4932L, 0, 1}));  // the span overflows
  EXPECT_TRUE(SpacingFits(0.02L, 50));                           // one pixel
  EXPECT_FALSE(SpacingFits(0.0099L, 50));                        // rounds to 0 pixels
  EXPECT_FALSE(SpacingFits(1e-300L, 50));
}

}  // namespace
}  // namespace zw
