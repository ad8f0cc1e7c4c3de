#include "output/export_scale.h"

namespace zw {

ExportScales ComputeExportScales(const ViewSettings& view, SurfaceSize surface,
                                 std::int32_t width, std::int32_t height, ExportKeep keep) {
  const Real W = surface.Width, H = surface.Height, w = width, h = height;
  if (keep == ExportKeep::Region) return {w * view.xScale / W, h * view.yScale / H};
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
