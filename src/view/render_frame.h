#pragma once
// Values fixed at the start of one renderer run and shared by its steps.
#include <cmath>
#include <cstdint>
#include <limits>

#include "document/real.h"
#include "platform/canvas.h"

namespace zw {

struct RenderFrame {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  Real xScale = 1;
  Real yScale = 1;
  std::int64_t K = 0;  // canvas column of x = 0
  std::int64_t R = 0;  // canvas row of y = 0
  int YSign = 1;       // -1 when the canvas's y axis points up
  int TickFactor = 1;
  std::int32_t FontHeight = 13;  // height of the label font
};

// The pen last handed to the canvas, so that one attribute can change alone.
struct TrackedPen {
  std::uint32_t Color = 0;
  std::int32_t Width = 0;
  PenStyle Style = PenStyle::Solid;
  void Set(Canvas& canvas, std::uint32_t color, std::int32_t width, PenStyle style) {
    Color = color;
    Width = width;
    Style = style;
    canvas.SetPen(color, width, style);
  }
};

// Canvas coordinates are 32-bit; positions far outside the canvas are pinned to that range.
inline std::int32_t CanvasCoord(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

// A move to the first point and a line to the second (the canvas leaves out the end pixel).
inline void DrawSegment(Canvas& canvas, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                        std::int64_t y2) {
  canvas.MoveTo(CanvasCoord(x1), CanvasCoord(y1));
  canvas.LineTo(CanvasCoord(x2), CanvasCoord(y2));
}

// Ticks and repeated lines stand at index * spacing + offset (canvas units, growing with
// the index). When the next one would round to the pixel just drawn, the loop goes on at the
// first index that reaches the following pixel: the ones between would only draw that pixel
// again, and at a tiny spacing there would be no end of them.
inline std::int64_t NextIndexPastPixel(std::int64_t index, std::int64_t pixel, Real offset,
                                       Real spacing) {
  const Real next = std::ceil((static_cast<Real>(pixel) + 0.5L - offset) / spacing);
  if (!(next > static_cast<Real>(index) + 1) || !(next < 9.2e18L)) return index + 1;
  return static_cast<std::int64_t>(next);
}

// A safety bound on those loops: with the step above they draw at most one repetition per
// pixel of the extent.
inline std::int64_t MaxRepetitions(std::int32_t extent) {
  return 4 * static_cast<std::int64_t>(extent > 0 ? extent : 0) + 8;
}

}  // namespace zw
