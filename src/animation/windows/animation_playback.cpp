#include "animation/windows/animation_playback.h"

#include "animation/playback_frame.h"
#include "platform/qt/qt_canvas.h"

namespace zw {

void PresentFrame(DrawingSurface& surface, const QImage& background, bool erase,
                  const ProjectDocument& doc, const TAnimation& animation, std::size_t frame) {
  Canvas& canvas = surface.BeginDrawOver(erase ? &background : nullptr);
  DrawStoredFrame(canvas, doc, animation, frame, surface.SurfaceWidth());
  surface.Present();
}

}  // namespace zw
