#pragma once
// A canvas that records every drawing call with the pen, brush and font in effect, so tests
// can check exact coordinates. Text is measured with fixed metrics since no fonts exist
// headless: every character is (font height * 3) div 4 wide (6 at height 8 or -8), and a text is
// as high as the font.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace zw {

struct PenState {
  std::uint32_t Color = 0;
  std::int32_t Width = 1;
  PenStyle Style = PenStyle::Solid;
  friend bool operator==(const PenState&, const PenState&) = default;
};

struct BrushState {
  std::uint32_t Color = 0xFFFFFF;
  BrushStyle Style = BrushStyle::Solid;
  friend bool operator==(const BrushState&, const BrushState&) = default;
};

struct FontState {
  std::string Name = "Sans";
  std::int32_t Height = 13;
  std::uint32_t Color = 0;
  bool Bold = false;
  friend bool operator==(const FontState&, const FontState&) = default;
};

enum class CallKind { MoveTo, LineTo, Polygon, Ellipse, Rectangle, FillRect, FrameRect, Text };

struct CanvasCall {
  CallKind Kind = CallKind::MoveTo;
  // MoveTo: the point; LineTo: from and to; Polygon: its points; boxes: the two corners;
  // Text: the top-left corner.
  std::vector<CanvasPoint> Points;
  std::string Text;
  PenState Pen;
  BrushState Brush;
  FontState Font;
};

class RecordingCanvas : public Canvas {
 public:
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

  static TextExtent MeasureText(const std::string& text, std::int32_t fontHeight);

  const std::vector<CanvasCall>& Calls() const { return calls_; }
  // Only the calls of one kind, in order.
  std::vector<CanvasCall> CallsOf(CallKind kind) const;
  void Clear() { calls_.clear(); }

  const PenState& Pen() const { return pen_; }
  const BrushState& Brush() const { return brush_; }
  const FontState& Font() const { return font_; }
  CanvasPoint Position() const { return position_; }

 private:
  void Record(CallKind kind, std::vector<CanvasPoint> points, std::string text = {});

  std::vector<CanvasCall> calls_;
  PenState pen_;
  BrushState brush_;
  FontState font_;
  CanvasPoint position_;
};

}  // namespace zw
