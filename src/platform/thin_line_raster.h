#pragma once
// Thin lines drawn straight into 32-bit pixel memory: integer Bresenham, each segment from its
// start pixel up to but without its end pixel, so the pixels of a run of LineTo calls meet at
// every joint exactly once and only the run's last point stays unset. A dash pattern counts
// pixels along the major axis and runs on from segment to segment until the next MoveTo.
#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"

namespace zw {

struct PixelMemory {
  std::uint32_t* Bits = nullptr;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::ptrdiff_t Stride = 0;  // in pixels
};

class ThinLineRaster {
 public:
  explicit ThinLineRaster(PixelMemory memory) : memory_(memory) {}

  // The pixel value written as is (0xAARRGGBB for the 32-bit image formats).
  void SetPen(std::uint32_t pixel, PenStyle style);
  void MoveTo(std::int32_t x, std::int32_t y);
  // A solid rectangle, x2 and y2 exclusive, clipped to the memory; the pen stays as it is.
  void Fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
            std::uint32_t pixel);
  void LineTo(std::int32_t x, std::int32_t y) {
    if (style_ != PenStyle::Clear && (x != x_ || y != y_)) Segment(x_, y_, x, y);
    x_ = x;
    y_ = y;
  }

 private:
  void Segment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
  void Advance(std::int64_t steps);
  bool PatternOn() const { return (patternIndex_ & 1) == 0; }

  PixelMemory memory_;
  std::uint32_t pixel_ = 0;
  PenStyle style_ = PenStyle::Solid;
  const std::uint8_t* pattern_ = nullptr;  // on and off lengths, null for a solid pen
  int patternSize_ = 0;
  int patternIndex_ = 0;
  int patternLeft_ = 0;  // pixels left in the current on or off stretch
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
};

}  // namespace zw
