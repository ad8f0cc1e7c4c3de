#include "platform/thin_line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zw {

namespace {

// On and off lengths in pixels, the pattern of the one-pixel pen in the picture files too.
constexpr std::uint8_t kDash[] = {4, 2};
constexpr std::uint8_t kDot[] = {1, 2};
constexpr std::uint8_t kDashDot[] = {4, 2, 1, 2};
constexpr std::uint8_t kDashDotDot[] = {4, 2, 1, 2, 1, 2};

// Up to this many steps the error terms of a segment stay exact in 64 bits.
constexpr std::int64_t kExactSteps = std::int64_t{1} << 30;

struct Clipped {
  std::int64_t x0, y0, x1, y1;
  std::int64_t skipped;  // steps cut off before the new start
};

// Cuts a very long segment down to the part near the pixel box (a border of two pixels
// around it), so that the stepping below stays exact; false when nothing of it is near.
bool ClipLong(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
              std::int64_t width, std::int64_t height, std::int64_t steps, Clipped& out) {
  long double t0 = 0, t1 = 1;
  const long double dx = static_cast<long double>(x1 - x0);
  const long double dy = static_cast<long double>(y1 - y0);
  const long double p[4] = {-dx, dx, -dy, dy};
  const long double q[4] = {static_cast<long double>(x0 + 2),
                            static_cast<long double>(width + 1 - x0),
                            static_cast<long double>(y0 + 2),
                            static_cast<long double>(height + 1 - y0)};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const long double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  out.x0 = x0 + std::llround(t0 * dx);
  out.y0 = y0 + std::llround(t0 * dy);
  out.x1 = x0 + std::llround(t1 * dx);
  out.y1 = y0 + std::llround(t1 * dy);
  out.skipped = std::llround(t0 * static_cast<long double>(steps));
  return true;
}

}  // namespace

void ThinLineRaster::SetPen(std::uint32_t pixel, PenStyle style) {
  pixel_ = pixel;
  style_ = style;
  switch (style) {
    case PenStyle::Dash: pattern_ = kDash, patternSize_ = 2; break;
    case PenStyle::Dot: pattern_ = kDot, patternSize_ = 2; break;
    case PenStyle::DashDot: pattern_ = kDashDot, patternSize_ = 4; break;
    case PenStyle::DashDotDot: pattern_ = kDashDotDot, patternSize_ = 6; break;
    default: pattern_ = nullptr, patternSize_ = 0; break;
  }
  MoveTo(x_, y_);
}

void ThinLineRaster::MoveTo(std::int32_t x, std::int32_t y) {
  x_ = x;
  y_ = y;
  patternIndex_ = 0;
  patternLeft_ = pattern_ != nullptr ? pattern_[0] : 0;
}

void ThinLineRaster::Fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint32_t pixel) {
  const std::int32_t left = std::max(x1, 0), right = std::min(x2, memory_.Width);
  const std::int32_t top = std::max(y1, 0), bottom = std::min(y2, memory_.Height);
  if (memory_.Bits == nullptr || left >= right || top >= bottom) return;
  for (std::int32_t y = top; y < bottom; ++y)
    std::fill_n(memory_.Bits + y * memory_.Stride + left, right - left, pixel);
}

void ThinLineRaster::Advance(std::int64_t steps) {
  if (pattern_ == nullptr || steps <= 0) return;
  int period = 0;
  for (int i = 0; i < patternSize_; ++i) period += pattern_[i];
  steps %= period;
  while (steps >= patternLeft_) {
    steps -= patternLeft_;
    patternIndex_ = (patternIndex_ + 1) % patternSize_;
    patternLeft_ = pattern_[patternIndex_];
  }
  patternLeft_ -= static_cast<int>(steps);
}

void ThinLineRaster::Segment(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                             std::int64_t y1) {
  const std::int64_t width = memory_.Width;
  const std::int64_t height = memory_.Height;
  std::int64_t n = std::max(std::llabs(x1 - x0), std::llabs(y1 - y0));
  // Every pixel of the segment lies between its end points: one side beyond the box hides it.
  if ((x0 < 0 && x1 < 0) || (x0 >= width && x1 >= width) || (y0 < 0 && y1 < 0) ||
      (y0 >= height && y1 >= height) || memory_.Bits == nullptr) {
    Advance(n);
    return;
  }
  std::int64_t after = 0;  // pattern steps past the part drawn here
  if (n >= kExactSteps) {
    Clipped part{};
    if (!ClipLong(x0, y0, x1, y1, width, height, n, part)) {
      Advance(n);
      return;
    }
    Advance(part.skipped);
    const std::int64_t total = n;
    x0 = part.x0, y0 = part.y0, x1 = part.x1, y1 = part.y1;
    n = std::max(std::llabs(x1 - x0), std::llabs(y1 - y0));
    after = std::max<std::int64_t>(0, total - part.skipped - n);
    if (n == 0) {
      Advance(after);
      return;
    }
  }

  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  const std::int64_t sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t m = std::llabs(xMajor ? dy : dx);
  const std::int64_t aLimit = xMajor ? width : height, bLimit = xMajor ? height : width;
  // Steps i = 0 .. n - 1 whose major coordinate a0 + sa * i lies on the image.
  std::int64_t lo = 0, hi = n - 1;
  if (sa > 0) {
    lo = std::max(lo, -a0);
    hi = std::min(hi, aLimit - 1 - a0);
  } else {
    lo = std::max(lo, a0 - (aLimit - 1));
    hi = std::min(hi, a0);
  }
  if (lo > hi) {
    Advance(n + after);
    return;
  }
  Advance(lo);
  // Minor offset k of step i: i * m / n rounded, halves away from the start.
  const std::int64_t twoN = 2 * n, twoM = 2 * m;
  std::int64_t r = n, k = 0;
  if (lo > 0) {  // only a segment entering from beyond the image pays for the divisions
    r = 2 * lo * m + n;
    k = r / twoN;
    r %= twoN;
  }
  const std::ptrdiff_t stride = memory_.Stride;
  const std::ptrdiff_t stepA = xMajor ? sa : sa * stride;
  const std::ptrdiff_t stepB = xMajor ? sb * stride : sb;
  std::int64_t b = b0 + sb * k;
  // Offset of the pixel in hand; only used while it lies on the image.
  std::ptrdiff_t at = xMajor ? (b * stride + a0 + sa * lo) : ((a0 + sa * lo) * stride + b);
  std::uint32_t* const bits = memory_.Bits;
  const auto step = [&] {
    at += stepA;
    r += twoM;
    if (r >= twoN) {
      r -= twoN;
      b += sb;
      at += stepB;
    }
  };
  if (pattern_ == nullptr) {
    const std::uint32_t pixel = pixel_;
    for (std::int64_t i = lo; i <= hi; ++i, step())
      if (b >= 0 && b < bLimit) bits[at] = pixel;
    return;
  }
  for (std::int64_t i = lo; i <= hi; ++i, step()) {
    if (b >= 0 && b < bLimit && PatternOn()) bits[at] = pixel_;
    if (--patternLeft_ == 0) {
      patternIndex_ = (patternIndex_ + 1) % patternSize_;
      patternLeft_ = pattern_[patternIndex_];
    }
  }
  Advance(n - 1 - hi + after);
}

}  // namespace zw
