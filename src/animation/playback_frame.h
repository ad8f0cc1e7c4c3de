#pragma once
// Drawing one collected frame: the stored fill polygons, graph rows and marker positions,
// over what the canvas already shows. Nothing is evaluated.
#include <cstddef>
#include <cstdint>

#include "document/project_document.h"
#include "platform/canvas.h"

namespace zw {

// Frame `frame` of animation (frame < its frame count) with the document's styles. Graphs
// use the columns 0..surfaceWidth that the frame holds; fills and markers the entries that
// both the document and the frame have (frames loaded with a project may be older).
void DrawStoredFrame(Canvas& canvas, const ProjectDocument& doc, const TAnimation& animation,
                     std::size_t frame, std::int32_t surfaceWidth);

}  // namespace zw
