#pragma once
// The coordinate system: axes, ticks, labels at every second tick, grid lines.
#include <cstdint>
#include <optional>
#include <string>

#include "document/view_settings.h"
#include "platform/canvas.h"
#include "view/render_frame.h"

namespace zw {

// Tick spacing in world units for extent E across the canvas, fixed division F, sub-unit U
// and d wanted divisions (d > 0): F when F != 0, else the best of 5*10^j*U and 2.5*10^j*U.
// Nullopt when no positive finite spacing results.
std::optional<Real> TickSpacing(Real extent, Real fixedDivision, Real subUnit, std::int32_t d);

// Label of tick value index k (the tick at k * step): "2", "0.5p", "-p", "2*3", "3", ...
std::string AxisLabel(std::int64_t k, Real step, Real subUnit, bool piMode);

// Draws both axis parts; leaves a solid pen of AxisColor width 0, a clear brush and the
// "Symbol" font in AxisColor.
void DrawCoordinateSystem(Canvas& canvas, const ViewSettings& view, const RenderFrame& frame);

}  // namespace zw
