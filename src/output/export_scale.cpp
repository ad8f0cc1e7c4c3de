#include "output/export_scale.h"

#include <algorithm>
#include <cmath>

namespace zw {

namespace {

std::int32_t Within(long double value, std::int32_t high) {
  return static_cast<std::int32_t>(std::clamp<long double>(std::nearbyintl(value), kExportMinSize, high));
}

// scale * size / surface, or scale * (size / surface) where the product alone overflows
// (scales up to 1E4931 are allowed), so the export keeps its graph and ticks.
Real RegionScale(Real scale, Real size, Real surface) {
  const Real inOrder = size * scale / surface;
  return std::isfinite(inOrder) ? inOrder : scale * (size / surface);
}

}  // namespace

ExportSize ClampedExportSize(std::int64_t width, std::int64_t height) {
  return {Within(static_cast<long double>(width), kExportMaxWidth),
          Within(static_cast<long double>(height), kExportMaxHeight)};
}

std::int32_t KeptRatioHeight(std::int32_t width, ExportSize remembered) {
  return Within(static_cast<long double>(width) * remembered.Height / remembered.Width,
                kExportMaxHeight);
}

std::int32_t KeptRatioWidth(std::int32_t height, ExportSize remembered) {
  return Within(static_cast<long double>(height) * remembered.Width / remembered.Height,
                kExportMaxWidth);
}

ExportScales ComputeExportScales(const ViewSettings& view, SurfaceSize surface,
                                 std::int32_t width, std::int32_t height, ExportKeep keep) {
  const Real W = surface.Width, H = surface.Height, w = width, h = height;
  if (keep == ExportKeep::Region)
    return {RegionScale(view.xScale, w, W), RegionScale(view.yScale, h, H)};
  // The factor of the axis that limits the enlargement; a wider target shows more x range.
  const Real f = W / H >= w / h ? w / W : h / H;
  return {f * view.xScale, f * view.yScale};
}

RenderRequest ExportRenderRequest(const ViewSettings& view, SurfaceSize surface,
                                  std::int32_t width, std::int32_t height, ExportKeep keep) {
  const ExportScales scales = ComputeExportScales(view, surface, width, height, keep);
  RenderRequest request;
  request.Width = width;
  request.Height = height;
  request.Intricacy = 100;
  request.xScale = scales.xScale;
  request.yScale = scales.yScale;
  request.PrinterMode = false;
  request.DirectEvaluation = true;
  request.DrawGraphs = true;
  request.SurfaceWidth = surface.Width;
  request.SurfaceHeight = surface.Height;
  return request;
}

}  // namespace zw
