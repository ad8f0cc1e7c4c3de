#pragma once
// Pixel <-> world transforms and the arithmetic of every view change. These functions only
// change ViewSettings; GraphView adds the cache effects, MarkModified and the redraw.
#include <cstdint>

#include "document/view_settings.h"

namespace zw {

enum class Axis { X, Y };

struct SurfaceSize {
  std::int32_t Width = 600;
  std::int32_t Height = 581;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

struct WorldRegion {
  Real xFrom = 0, xTo = 0, yFrom = 0, yTo = 0;
};

// x = (px - Midpoint.X) / xScale; y = (Midpoint.Y - py) / yScale.
Real PixelToWorldX(const ViewSettings& view, Real px);
Real PixelToWorldY(const ViewSettings& view, Real py);
// Round(x * xScale + Midpoint.X), Round(Midpoint.Y - y * yScale); saturated to 32 bits.
std::int32_t WorldToPixelX(const ViewSettings& view, Real x);
std::int32_t WorldToPixelY(const ViewSettings& view, Real y);

// (Round(W / SurfaceWidth * Midpoint.X), Round(H / SurfaceHeight * Midpoint.Y)), 64-bit so
// that large canvases cannot overflow; the surface midpoint itself for an empty surface.
struct CanvasOrigin {
  std::int64_t K = 0;
  std::int64_t R = 0;
};
CanvasOrigin CanvasMidpoint(const ViewSettings& view, SurfaceSize surface, std::int32_t width,
                            std::int32_t height);

// Rounded to the nearest integer (halves to even) and saturated to the 32-bit range; NaN
// gives fallback.
std::int32_t SaturatedRound(Real value, std::int32_t fallback = 0);
std::int32_t SaturatedAdd(std::int32_t a, std::int64_t b);

// Scales times f; the point p keeps its world position up to whole-pixel rounding.
void ApplyZoom(ViewSettings& view, PixelPoint p, Real f);
// Moves the origin by whole pixels.
void ApplyScroll(ViewSettings& view, std::int32_t dx, std::int32_t dy);
// New scale of one axis; the world point at the surface centre stays put. The caller has
// checked newScale > 0.
void ApplyScale(ViewSettings& view, SurfaceSize surface, Axis axis, Real newScale);
// Shows exactly the region; the caller guarantees xFrom < xTo and yFrom < yTo.
void ApplyRegion(ViewSettings& view, SurfaceSize surface, const WorldRegion& region);
// h = code & 3, v = (code >> 2) & 3: 0 edge at 0, 1 centre, 2 far edge, 3 unchanged.
void ApplyAdjustMidpoint(ViewSettings& view, SurfaceSize surface, int code);
// The world point (x, y) to the centre of the surface, as far as the origin's 32-bit pixels
// reach.
void ApplyCentre(ViewSettings& view, SurfaceSize surface, Real x, Real y);
// The region the surface shows now.
WorldRegion VisibleRegion(const ViewSettings& view, SurfaceSize surface);

// Centre of the dot painted in the menu item of origin code `code`, for the item rectangle.
PixelPoint OriginItemDot(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, int code);

}  // namespace zw
