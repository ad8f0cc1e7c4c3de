#pragma once
// The drawing target of the renderer and of windows that paint: screen back buffer, printer
// page, image, vector file, or a recording for tests. Coordinates are canvas units (pixels
// on the screen). Plain C++: implementations over Qt live beside it.
#include <cstdint>
#include <string>
#include <vector>

namespace zw {

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

enum class BrushStyle : std::uint8_t {
  Solid,
  Clear,
  BDiagonal,   // hatch rising to the right (/)
  FDiagonal,   // hatch falling to the right (\)
  Cross,       // horizontal and vertical
  DiagCross,
  Horizontal,
  Vertical,
};

struct CanvasPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

struct TextExtent {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Pen: colour 0x00BBGGRR, width in canvas units (0 = the thinnest line), style.
  virtual void SetPen(std::uint32_t color, std::int32_t width, PenStyle style) = 0;
  virtual void SetBrush(std::uint32_t color, BrushStyle style) = 0;
  // Font: face name ("Symbol" shows the letter p as pi), height in canvas units, colour.
  virtual void SetFont(const std::string& name, std::int32_t height, std::uint32_t color,
                       bool bold = false) = 0;

  virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
  // Line from the current position to (x, y); the end pixel is left out.
  virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
  // Filled with the brush, outlined with the pen, alternate (even-odd) filling.
  virtual void Polygon(const std::vector<CanvasPoint>& points) = 0;
  // Ellipse and rectangle inside the box with corners (x1, y1) and (x2, y2), x2/y2 exclusive.
  virtual void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  virtual void FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  virtual void FrameRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  // Text with its top-left corner at (x, y); no background while the brush is clear.
  virtual void TextOut(std::int32_t x, std::int32_t y, const std::string& text) = 0;
  virtual TextExtent TextSize(const std::string& text) = 0;
};

}  // namespace zw
