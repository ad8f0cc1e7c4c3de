#pragma once
// Playback: a stored frame presented on the drawing surface over the background
// (CoordinateSystemPicture of output/animation_gif.h).
#include <QImage>
#include <cstddef>

#include "document/project_document.h"
#include "platform/qt/drawing_surface.h"

namespace zw {

// Frame `frame` of animation on the surface: over a copy of the background when erase is
// set, else over the frames shown before; then presented.
void PresentFrame(DrawingSurface& surface, const QImage& background, bool erase,
                  const ProjectDocument& doc, const TAnimation& animation, std::size_t frame);

}  // namespace zw
