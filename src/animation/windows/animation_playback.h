#pragma once
// The pictures of playback: the background (the coordinate system of the current view
// without graphs, fills or markers) and a stored frame presented on the drawing surface.
#include <QImage>
#include <cstddef>

#include "document/project_document.h"
#include "engine/evaluate.h"
#include "platform/qt/drawing_surface.h"

namespace zw {

// width x height pixels in the view's background colour with the axes, grid, labels and lines.
QImage PlaybackBackground(const ProjectDocument& doc, const EvalEnvironment& env,
                          std::int32_t width, std::int32_t height);

// Frame `frame` of animation on the surface: over a copy of the background when erase is
// set, else over the frames shown before; then presented.
void PresentFrame(DrawingSurface& surface, const QImage& background, bool erase,
                  const ProjectDocument& doc, const TAnimation& animation, std::size_t frame);

}  // namespace zw
