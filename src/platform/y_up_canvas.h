#pragma once
// A canvas whose y axis points up: every y coordinate is negated on the way to the canvas
// underneath, so a page in 0.1 mm with its origin at the top-left corner has everything on
// it at y <= 0. Texts keep their top-left corner at the given point and run downwards.
#include "platform/canvas.h"

namespace zw {

class YUpCanvas : public Canvas {
 public:
  explicit YUpCanvas(Canvas& target) : target_(target) {}

  void SetPen(std::uint32_t color, std::int32_t width, PenStyle style) override;
  void SetBrush(std::uint32_t color, BrushStyle style) override;
  void SetFont(const std::string& name, std::int32_t height, std::uint32_t color,
               bool bold = false) override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  void Polygon(const std::vector<CanvasPoint>& points) override;
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void FrameRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
  TextExtent TextSize(const std::string& text) override;

 private:
  Canvas& target_;
};

}  // namespace zw
