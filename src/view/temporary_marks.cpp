#include "view/temporary_marks.h"

namespace zw {

void DrawTemporaryMarks(Canvas& canvas, const ViewSettings& view, SurfaceSize surface,
                        const std::vector<WorldPoint>& marks) {
  if (marks.empty()) return;
  canvas.SetPen(kTemporaryMarkColor, 2, PenStyle::Solid);
  canvas.SetBrush(kTemporaryMarkColor, BrushStyle::Clear);
  constexpr int r = kTemporaryMarkRadius;
  for (const WorldPoint& p : marks) {
    const std::int32_t px = WorldToPixelX(view, p.X), py = WorldToPixelY(view, p.Y);
    if (px < -r || py < -r || px > surface.Width + r || py > surface.Height + r) continue;
    canvas.Ellipse(px - r, py - r, px + r + 1, py + r + 1);
  }
}

}  // namespace zw
