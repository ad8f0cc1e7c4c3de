#pragma once
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include <optional>

#include "platform/canvas.h"
#include "platform/thin_line_raster.h"

namespace zw {

// What the painter paints on: pixels (screen, images), or a vector file or printer page,
// where the thinnest pen is one canvas unit wide and lines keep their full length.
enum class CanvasTarget { Pixels, Vector };

// Canvas over a QPainter: screen back buffer, QImage, printer page or SVG generator.
// The painter stays owned by the caller and must outlive the canvas.
//
// On a 32-bit QImage painted without transformation or clipping, solid fills of rectangles
// and the pen of width 0 or 1
// draws its lines itself, straight into the image's memory (ThinLineRaster): each vertex
// lands on its own pixel, which Qt's stroker does not promise for steep joints.
//
// Otherwise consecutive LineTo calls of one pen are collected into one polyline, drawn when anything
// else is drawn, the pen changes, the pen moves, Flush is called or the canvas goes away: a
// dash pattern then runs on along a curve instead of starting again in every pixel column,
// and a vector file holds one path per graph.
class QtCanvas : public Canvas {
 public:
  // Without antialiasing lines and shapes land on exactly the pixels the coordinates name.
  explicit QtCanvas(QPainter& painter, bool antialias = false,
                    CanvasTarget target = CanvasTarget::Pixels);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // Draws the collected polyline; call it before ending the painter while the canvas lives.
  void Flush();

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

  // 0x00BBGGRR to QColor and back.
  static QColor ToQColor(std::uint32_t color);
  static std::uint32_t FromQColor(const QColor& color);
  // The text as the named font shows it: "Symbol" and "Webdings" map their codes to Unicode.
  static QString DisplayText(const std::string& fontName, const std::string& text);
  // The face used for a font name (the two symbol fonts use the normal sans-serif face).
  static QFont FaceFor(const std::string& fontName, std::int32_t height, bool bold);
  // Last pixel a thin line from start towards end covers when the end pixel is left out.
  static QPoint PixelBeforeEnd(QPoint start, QPoint end);

 private:
  void ApplyPen();
  void ApplyBrush();
  void FillEllipseSpans(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  // True while the painter paints untransformed and unclipped on the image raster_ covers.
  bool RasterUsable() const;

  std::optional<ThinLineRaster> raster_;  // set when the painter paints on a 32-bit image
  bool rasterPen_ = false;                // the current pen draws through raster_

  QPainter& painter_;
  CanvasTarget target_;
  QPolygon polyline_;  // the collected line, empty when none is pending
  QPen pen_;
  QBrush brush_;
  bool brushClear_ = false;
  QFont font_;
  std::string fontName_;
  QColor fontColor_;
  QPoint position_;
};

}  // namespace zw
