#include "platform/y_up_canvas.h"

#include <limits>

namespace zw {

namespace {

// -INT32_MIN does not exist; the page never reaches that far anyway.
std::int32_t Flip(std::int32_t y) {
  return y == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                       : -y;
}

// Fill and frame want the top-left corner first on the canvas underneath.
struct FlippedBox {
  std::int32_t left, top, right, bottom;
};

FlippedBox Flipped(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return {x1 < x2 ? x1 : x2, Flip(y1 > y2 ? y1 : y2), x1 < x2 ? x2 : x1, Flip(y1 > y2 ? y2 : y1)};
}

}  // namespace

void YUpCanvas::SetPen(std::uint32_t color, std::int32_t width, PenStyle style) {
  target_.SetPen(color, width, style);
}

void YUpCanvas::SetBrush(std::uint32_t color, BrushStyle style) { target_.SetBrush(color, style); }

void YUpCanvas::SetFont(const std::string& name, std::int32_t height, std::uint32_t color,
                        bool bold) {
  target_.SetFont(name, height, color, bold);
}

void YUpCanvas::MoveTo(std::int32_t x, std::int32_t y) { target_.MoveTo(x, Flip(y)); }
void YUpCanvas::LineTo(std::int32_t x, std::int32_t y) { target_.LineTo(x, Flip(y)); }

void YUpCanvas::Polygon(const std::vector<CanvasPoint>& points) {
  std::vector<CanvasPoint> flipped(points);
  for (CanvasPoint& p : flipped) p.Y = Flip(p.Y);
  target_.Polygon(flipped);
}

// Boxes: the corner with the larger y is the top one on the page.
void YUpCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  target_.Ellipse(x1, Flip(y1), x2, Flip(y2));
}
void YUpCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  target_.Rectangle(x1, Flip(y1), x2, Flip(y2));
}
void YUpCanvas::FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const FlippedBox b = Flipped(x1, y1, x2, y2);
  target_.FillRect(b.left, b.top, b.right, b.bottom);
}
void YUpCanvas::FrameRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const FlippedBox b = Flipped(x1, y1, x2, y2);
  target_.FrameRect(b.left, b.top, b.right, b.bottom);
}

void YUpCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  target_.TextOut(x, Flip(y), text);
}

TextExtent YUpCanvas::TextSize(const std::string& text) { return target_.TextSize(text); }

}  // namespace zw
