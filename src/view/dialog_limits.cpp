#include "view/dialog_limits.h"

#include <cmath>

#include "document/numbers.h"
#include "document/value_limits.h"

namespace zw {
namespace {

// One axis of SetRegion: the scale extent / (to - from) and the origin Round(pos / (to -
// from) * extent), where pos is -from for x and to for y.
bool AxisFits(std::int32_t extent, Real from, Real to, Real originPosition) {
  const Real span = to - from;
  if (!limits::PositiveFinite(span) || !limits::PositiveFinite(extent / span)) return false;
  return RoundToInt32(originPosition / span * extent).has_value();
}

}  // namespace

bool RegionFits(SurfaceSize surface, const WorldRegion& region) {
  return AxisFits(surface.Width, region.xFrom, region.xTo, -region.xFrom) &&
         AxisFits(surface.Height, region.yFrom, region.yTo, region.yTo);
}

bool SpacingFits(Real at, Real scale) {
  const Real pixels = RoundHalfEven(std::fabs(at * scale));
  return std::isfinite(pixels) && pixels >= 1;
}

}  // namespace zw
