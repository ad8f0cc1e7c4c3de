#include "animation/windows/animation_playback.h"

#include <QPainter>

#include "animation/playback_frame.h"
#include "platform/qt/qt_canvas.h"
#include "view/plot_renderer.h"

namespace zw {

QImage PlaybackBackground(const ProjectDocument& doc, const EvalEnvironment& env,
                          std::int32_t width, std::int32_t height) {
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image.fill(QtCanvas::ToQColor(doc.View.BackgroundColor));
  QPainter painter(&image);
  QtCanvas canvas(painter, false);
  RenderRequest request;
  request.Width = width;
  request.Height = height;
  request.Intricacy = 100;
  request.xScale = doc.View.xScale;
  request.yScale = doc.View.yScale;
  request.DirectEvaluation = true;
  request.DrawGraphs = false;
  request.SurfaceWidth = width;
  request.SurfaceHeight = height;
  PlotRenderer(canvas, request, doc, env, nullptr);
  canvas.Flush();
  return image;
}

void PresentFrame(DrawingSurface& surface, const QImage& background, bool erase,
                  const ProjectDocument& doc, const TAnimation& animation, std::size_t frame) {
  Canvas& canvas = surface.BeginDrawOver(erase ? &background : nullptr);
  DrawStoredFrame(canvas, doc, animation, frame, surface.SurfaceWidth());
  surface.Present();
}

}  // namespace zw
