#include "view/view_geometry.h"

#include <cmath>
#include <limits>

#include "document/numbers.h"

namespace zw {
namespace {

constexpr Real kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr Real kInt32Max = std::numeric_limits<std::int32_t>::max();

std::int64_t SaturatedRound64(Real value) {
  const Real r = RoundHalfEven(value);
  if (std::isnan(r)) return 0;
  if (r <= static_cast<Real>(std::numeric_limits<std::int64_t>::min()))
    return std::numeric_limits<std::int64_t>::min();
  if (r >= static_cast<Real>(std::numeric_limits<std::int64_t>::max()))
    return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(r);
}

// m - Round(factor * (p - m)), the origin coordinate after scaling about p.
std::int32_t ScaledAbout(std::int32_t m, Real factor, Real p) {
  return SaturatedRound(static_cast<Real>(m) - RoundHalfEven(factor * (p - m)), m);
}

}  // namespace

std::int32_t SaturatedRound(Real value, std::int32_t fallback) {
  const Real r = RoundHalfEven(value);
  if (std::isnan(r)) return fallback;
  if (r <= kInt32Min) return std::numeric_limits<std::int32_t>::min();
  if (r >= kInt32Max) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

std::int32_t SaturatedAdd(std::int32_t a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(sum);
}

Real PixelToWorldX(const ViewSettings& view, Real px) { return (px - view.Midpoint.X) / view.xScale; }
Real PixelToWorldY(const ViewSettings& view, Real py) { return (view.Midpoint.Y - py) / view.yScale; }

std::int32_t WorldToPixelX(const ViewSettings& view, Real x) {
  return SaturatedRound(x * view.xScale + view.Midpoint.X);
}

std::int32_t WorldToPixelY(const ViewSettings& view, Real y) {
  return SaturatedRound(view.Midpoint.Y - y * view.yScale);
}

CanvasOrigin CanvasMidpoint(const ViewSettings& view, SurfaceSize surface, std::int32_t width,
                            std::int32_t height) {
  if (surface.Empty() || (width == surface.Width && height == surface.Height))
    return {view.Midpoint.X, view.Midpoint.Y};
  const Real kx = static_cast<Real>(width) / surface.Width;
  const Real ky = static_cast<Real>(height) / surface.Height;
  return {SaturatedRound64(kx * view.Midpoint.X), SaturatedRound64(ky * view.Midpoint.Y)};
}

void ApplyZoom(ViewSettings& view, PixelPoint p, Real f) {
  view.xScale = f * view.xScale;
  view.yScale = f * view.yScale;
  view.Midpoint.X = ScaledAbout(view.Midpoint.X, f - 1, p.X);
  view.Midpoint.Y = ScaledAbout(view.Midpoint.Y, f - 1, p.Y);
}

void ApplyScroll(ViewSettings& view, std::int32_t dx, std::int32_t dy) {
  view.Midpoint.X = SaturatedAdd(view.Midpoint.X, dx);
  view.Midpoint.Y = SaturatedAdd(view.Midpoint.Y, dy);
}

void ApplyScale(ViewSettings& view, SurfaceSize surface, Axis axis, Real newScale) {
  Real& scale = axis == Axis::X ? view.xScale : view.yScale;
  std::int32_t& m = axis == Axis::X ? view.Midpoint.X : view.Midpoint.Y;
  const Real c = static_cast<Real>(axis == Axis::X ? surface.Width : surface.Height) / 2;
  m = ScaledAbout(m, newScale / scale - 1, c);
  scale = newScale;
}

void ApplyRegion(ViewSettings& view, SurfaceSize surface, const WorldRegion& region) {
  const Real dx = region.xTo - region.xFrom;
  const Real dy = region.yTo - region.yFrom;
  view.xScale = surface.Width / dx;
  view.yScale = surface.Height / dy;
  view.Midpoint.X = SaturatedRound(-region.xFrom / dx * surface.Width, view.Midpoint.X);
  view.Midpoint.Y = SaturatedRound(region.yTo / dy * surface.Height, view.Midpoint.Y);
}

void ApplyAdjustMidpoint(ViewSettings& view, SurfaceSize surface, int code) {
  const int h = code & 3;
  const int v = (code >> 2) & 3;
  const std::int32_t xs[3] = {0, surface.Width / 2, surface.Width - 1};
  const std::int32_t ys[3] = {0, surface.Height / 2, surface.Height - 1};
  if (h < 3) view.Midpoint.X = xs[h];
  if (v < 3) view.Midpoint.Y = ys[v];
}

void ApplyCentre(ViewSettings& view, SurfaceSize surface, Real x, Real y) {
  view.Midpoint.X = SaturatedRound(surface.Width / 2 - x * view.xScale, view.Midpoint.X);
  view.Midpoint.Y = SaturatedRound(surface.Height / 2 + y * view.yScale, view.Midpoint.Y);
}

WorldRegion VisibleRegion(const ViewSettings& view, SurfaceSize surface) {
  const Real mx = view.Midpoint.X;
  const Real my = view.Midpoint.Y;
  return {-mx / view.xScale, (surface.Width - mx) / view.xScale,
          (my - surface.Height) / view.yScale, my / view.yScale};
}

PixelPoint OriginItemDot(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, int code) {
  const int h = code & 3;
  const int v = (code >> 2) & 3;
  return {left + 3 + ((right - left - 6) * h) / 2, top + 3 + ((bottom - top - 6) * v) / 2};
}

}  // namespace zw
