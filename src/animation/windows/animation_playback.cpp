#include "animation/windows/animation_playback.h"

#include <QPainter>

#include "animation/playback_frame.h"
#include "output/animation_gif.h"
#include "platform/qt/qt_canvas.h"
#include "view/plot_renderer.h"

namespace zw {

QImage PlaybackBackground(const ProjectDocument& doc, const EvalEnvironment& env,
                          std::int32_t width, std::int32_t height) {
  return CoordinateSystemPicture(doc, env, width, height);
}

void PresentFrame(DrawingSurface& surface, const QImage& background, bool erase,
                  const ProjectDocument& doc, const TAnimation& animation, std::size_t frame) {
  Canvas& canvas = surface.BeginDrawOver(erase ? &background : nullptr);
  DrawStoredFrame(canvas, doc, animation, frame, surface.SurfaceWidth());
  surface.Present();
}

}  // namespace zw
