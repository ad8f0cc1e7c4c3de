#include "animation/playback_frame.h"

#include <algorithm>
#include <vector>

#include "view/style_mapping.h"

namespace zw {

namespace {

void DrawFills(Canvas& canvas, const ProjectDocument& doc, const TAnimation& animation,
               std::size_t frame, std::vector<CanvasPoint>& points) {
  canvas.SetPen(0, 0, PenStyle::Clear);
  const auto& polygons = animation.FrameDifferences[frame];
  for (int d = 0; d < kDifferenceCount && doc.Differences[d].Used(); ++d) {
    const PixelPolygon& polygon = polygons[d];
    if (polygon.empty()) continue;
    canvas.SetBrush(doc.Differences[d].Color, FillBrush(doc.Differences[d].BrushStyle));
    points.resize(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i) points[i] = {polygon[i][0], polygon[i][1]};
    canvas.Polygon(points);
  }
}

void DrawGraphs(Canvas& canvas, const ProjectDocument& doc, const TAnimation& animation,
                std::size_t frame, std::int32_t surfaceWidth) {
  const std::size_t columns = static_cast<std::size_t>(std::max(surfaceWidth, 0)) + 1;
  for (int j = 0; j < kSlotCount; ++j) {
    const GraphColumns& samples = animation.FrameGraphs[frame][j];
    if (samples.empty()) continue;
    const FunctionSlot& slot = doc.Functions[j];
    canvas.SetPen(slot.Color, slot.Width, GraphPenStyle(slot.PenStyle));
    bool penDown = false;
    const std::size_t count = std::min(columns, samples.size());
    for (std::size_t k = 0; k < count; ++k) {
      const GraphColumn& sample = samples[k];
      if (sample.Undefined) {
        penDown = false;
        continue;
      }
      const std::int32_t x = static_cast<std::int32_t>(k);
      if (penDown) canvas.LineTo(x, sample.Y);
      else canvas.MoveTo(x, sample.Y);
      penDown = true;
    }
  }
}

void DrawMarkers(Canvas& canvas, const ProjectDocument& doc, const TAnimation& animation,
                 std::size_t frame) {
  const std::vector<FramePoint>& stored = animation.FramePoints[frame];
  const std::size_t count = std::min(doc.Points.size(), stored.size());
  for (std::size_t m = 0; m < count; ++m) {
    const FramePoint& at = stored[m];
    if (at.Hidden) continue;
    const TGraphPoint& point = doc.Points[m];
    canvas.SetBrush(point.BrushColor, FillBrush(point.BrushStyle));
    canvas.SetPen(point.PenColor, 0, point.PenVisible ? PenStyle::Solid : PenStyle::Clear);
    const std::int32_t x = at.X, y = at.Y, r = point.Radius;
    canvas.Ellipse(x - r, y - r, x + r, y + r);
  }
}

}  // namespace

void DrawStoredFrame(Canvas& canvas, const ProjectDocument& doc, const TAnimation& animation,
                     std::size_t frame, std::int32_t surfaceWidth) {
  if (frame >= animation.FrameGraphs.size() || frame >= animation.FrameDifferences.size() ||
      frame >= animation.FramePoints.size())
    return;
  std::vector<CanvasPoint> points;
  DrawFills(canvas, doc, animation, frame, points);
  DrawGraphs(canvas, doc, animation, frame, surfaceWidth);
  DrawMarkers(canvas, doc, animation, frame);
}

}  // namespace zw
