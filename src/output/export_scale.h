#pragma once
// Image export: how the picture of the screen surface is mapped onto a target of w x h
// pixels, and the renderer inputs that result.
#include <cstdint>

#include "document/view_settings.h"
#include "view/plot_renderer.h"
#include "view/view_geometry.h"

namespace zw {

// Which property of the screen picture the export keeps when its size differs.
enum class ExportKeep {
  AxisRatio,  // "Verhältnis der Achsenmaßstäbe": one factor for both scales, as far as it fits
  Region,     // "Dargestellter Bereich": the screen's x and y ranges fill the image
};

// Limits of the export size fields.
inline constexpr std::int32_t kExportMinSize = 2;
inline constexpr std::int32_t kExportMaxWidth = 10240;
inline constexpr std::int32_t kExportMaxHeight = 7680;

// The size pair the kept ratio follows: the last width and height accepted while the ratio
// was kept. Always within the limits, so never 0.
struct ExportSize {
  std::int32_t Width = kExportMinSize;
  std::int32_t Height = kExportMinSize;
};

// A size within the export limits (the surface may be smaller than 2 or larger than the
// limits allow).
ExportSize ClampedExportSize(std::int64_t width, std::int64_t height);
// The height that keeps the remembered ratio for a width, and the width for a height:
// rounded to the nearest (halves to even) and kept within the limits.
std::int32_t KeptRatioHeight(std::int32_t width, ExportSize remembered);
std::int32_t KeptRatioWidth(std::int32_t height, ExportSize remembered);

struct ExportScales {
  Real xScale = 0;
  Real yScale = 0;
};

// The scales for a target of width x height drawn from a non-empty screen surface.
ExportScales ComputeExportScales(const ViewSettings& view, SurfaceSize surface,
                                 std::int32_t width, std::int32_t height, ExportKeep keep);

// The renderer call of the export: every column sampled, direct evaluation, graphs drawn.
RenderRequest ExportRenderRequest(const ViewSettings& view, SurfaceSize surface,
                                  std::int32_t width, std::int32_t height, ExportKeep keep);

}  // namespace zw
