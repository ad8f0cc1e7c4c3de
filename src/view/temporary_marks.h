#pragma once
// Points shown over the graph for a while (the results of an examination): drawn after the
// picture, never stored in the document.
#include <vector>

#include "platform/canvas.h"
#include "view/view_geometry.h"

namespace zw {

struct WorldPoint {
  Real X = 0;
  Real Y = 0;
};

// A red ring of radius kTemporaryMarkRadius around each point that lies on the surface.
inline constexpr int kTemporaryMarkRadius = 6;
inline constexpr Color kTemporaryMarkColor = 0x0000FF;
void DrawTemporaryMarks(Canvas& canvas, const ViewSettings& view, SurfaceSize surface,
                        const std::vector<WorldPoint>& marks);

}  // namespace zw
