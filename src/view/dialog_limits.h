#pragma once
// What the editing dialogs may store, so that drawing stays interactive and the project file
// reader accepts the result.
#include "view/view_geometry.h"

namespace zw {

// The region can be shown: both scales SetRegion would set are finite and positive, and the
// origin it would set lies inside the 32-bit range. The caller has checked from < to.
bool RegionFits(SurfaceSize surface, const WorldRegion& region);
// Lines repeated every `at` world units at `scale` pixels per unit lie at least one pixel
// apart (the spacing does not round to 0 pixels).
bool SpacingFits(Real at, Real scale);

}  // namespace zw
