#include "platform/recording_canvas.h"

#include <utility>

namespace zw {

void RecordingCanvas::SetPen(std::uint32_t color, std::int32_t width, PenStyle style) {
  pen_ = {color, width, style};
}

void RecordingCanvas::SetBrush(std::uint32_t color, BrushStyle style) { brush_ = {color, style}; }

void RecordingCanvas::SetFont(const std::string& name, std::int32_t height, std::uint32_t color,
                              bool bold) {
  font_ = {name, height, color, bold};
}

void RecordingCanvas::Record(CallKind kind, std::vector<CanvasPoint> points, std::string text) {
  calls_.push_back({kind, std::move(points), std::move(text), pen_, brush_, font_});
}

void RecordingCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  position_ = {x, y};
  Record(CallKind::MoveTo, {position_});
}

void RecordingCanvas::LineTo(std::int32_t x, std::int32_t y) {
  Record(CallKind::LineTo, {position_, {x, y}});
  position_ = {x, y};
}

void RecordingCanvas::Polygon(const std::vector<CanvasPoint>& points) {
  Record(CallKind::Polygon, points);
}

void RecordingCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Record(CallKind::Ellipse, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
  Record(CallKind::Rectangle, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) {
  Record(CallKind::FillRect, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::FrameRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
  Record(CallKind::FrameRect, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  Record(CallKind::Text, {{x, y}}, text);
}

TextExtent RecordingCanvas::MeasureText(const std::string& text, std::int32_t fontHeight) {
  std::int32_t characters = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++characters;  // count UTF-8 sequences, not bytes
  // A negative height names the character height, as for the Qt canvas.
  const std::int32_t height = fontHeight < 0 ? -fontHeight : fontHeight;
  return {characters * ((height * 3) / 4), height};
}

TextExtent RecordingCanvas::TextSize(const std::string& text) {
  return MeasureText(text, font_.Height);
}

std::vector<CanvasCall> RecordingCanvas::CallsOf(CallKind kind) const {
  std::vector<CanvasCall> result;
  for (const CanvasCall& call : calls_)
    if (call.Kind == kind) result.push_back(call);
  return result;
}

}  // namespace zw
