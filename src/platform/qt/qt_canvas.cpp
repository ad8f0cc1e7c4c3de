#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zw {

namespace {

constexpr int kDefaultFontPixels = 11;

Qt::PenStyle ToQtPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Clear: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

Qt::BrushStyle ToQtBrushStyle(BrushStyle style) {
  switch (style) {
    case BrushStyle::Solid: return Qt::SolidPattern;
    case BrushStyle::Clear: return Qt::NoBrush;
    case BrushStyle::BDiagonal: return Qt::BDiagPattern;
    case BrushStyle::FDiagonal: return Qt::FDiagPattern;
    case BrushStyle::Cross: return Qt::CrossPattern;
    case BrushStyle::DiagCross: return Qt::DiagCrossPattern;
    case BrushStyle::Horizontal: return Qt::HorPattern;
    case BrushStyle::Vertical: return Qt::VerPattern;
  }
  return Qt::SolidPattern;
}

// Box with exclusive right/bottom corners as the QRect whose outline covers x1..x2-1.
QRect OutlineBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).adjusted(0, 0, -1, -1);
}

// The memory of the image the painter paints on, when it is one of the 32-bit formats.
std::optional<PixelMemory> ImageMemory(QPainter& painter) {
  QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return std::nullopt;
  const auto* image = static_cast<const QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return std::nullopt;
  // The painter has the image to itself: constBits is the memory it paints into, without
  // the detach that bits() could make.
  PixelMemory memory;
  memory.Bits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
  memory.Width = image->width();
  memory.Height = image->height();
  memory.Stride = image->bytesPerLine() / 4;
  return memory;
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, bool antialias, CanvasTarget target)
    : painter_(painter), target_(target) {
  if (!antialias && target == CanvasTarget::Pixels) {
    if (const std::optional<PixelMemory> memory = ImageMemory(painter)) raster_.emplace(*memory);
  }
  painter_.setRenderHint(QPainter::Antialiasing, antialias);
  painter_.setBackgroundMode(Qt::TransparentMode);
  SetPen(0x000000, 0, PenStyle::Solid);
  SetBrush(0xFFFFFF, BrushStyle::Solid);
  SetFont("", 0, 0x000000);
}

QtCanvas::~QtCanvas() { Flush(); }

QColor QtCanvas::ToQColor(std::uint32_t color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

std::uint32_t QtCanvas::FromQColor(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
         (static_cast<std::uint32_t>(color.blue()) << 16);
}

void QtCanvas::SetPen(std::uint32_t color, std::int32_t width, PenStyle style) {
  QPen pen(ToQColor(color));
  pen.setStyle(ToQtPenStyle(style));
  pen.setJoinStyle(Qt::RoundJoin);
  if (target_ == CanvasTarget::Vector) {
    // A real width everywhere: a zero-width stroke is a hairline some viewers drop.
    pen.setWidth(width <= 1 ? 1 : width);
    pen.setCapStyle(Qt::RoundCap);
  } else {
    // Width 0 and 1 are the thin line of one device pixel. Square caps cover both end
    // points; the polyline stops the thin line one pixel early itself.
    pen.setWidth(width <= 1 ? 0 : width);
    pen.setCosmetic(width <= 1);
    pen.setCapStyle(width <= 1 ? Qt::SquareCap : Qt::RoundCap);
  }
  if (pen != pen_) Flush();
  pen_ = pen;
  ApplyPen();
  rasterPen_ = width <= 1 && RasterUsable();
  if (rasterPen_) {
    raster_->SetPen(ToQColor(color).rgb(), style);
    raster_->MoveTo(position_.x(), position_.y());
  }
}

bool QtCanvas::RasterUsable() const {
  return raster_ && painter_.deviceTransform().isIdentity() && !painter_.hasClipping() &&
         painter_.compositionMode() == QPainter::CompositionMode_SourceOver &&
         painter_.opacity() == 1;
}

void QtCanvas::SetBrush(std::uint32_t color, BrushStyle style) {
  brush_ = QBrush(ToQColor(color), ToQtBrushStyle(style));
  brushClear_ = style == BrushStyle::Clear;
  ApplyBrush();
}

QFont QtCanvas::FaceFor(const std::string& fontName, std::int32_t height, bool bold) {
  QFont font;
  if (fontName == "Symbol" || fontName == "Webdings" || fontName.empty()) {
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
  } else {
    font.setFamily(QString::fromStdString(fontName));
  }
  const int pixels = height > 0 ? height : (height < 0 ? -height : kDefaultFontPixels);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void QtCanvas::SetFont(const std::string& name, std::int32_t height, std::uint32_t color,
                       bool bold) {
  fontName_ = name;
  font_ = FaceFor(name, height, bold);
  fontColor_ = ToQColor(color);
  painter_.setFont(font_);
}

QString QtCanvas::DisplayText(const std::string& fontName, const std::string& text) {
  const bool symbol = fontName == "Symbol";
  const bool webdings = fontName == "Webdings";
  if (!symbol && !webdings) return QString::fromStdString(text);
  QString shown;
  for (unsigned char c : text) {
    if (symbol && c == 'p') shown += QChar(0x03C0);
    else if (symbol && c == 0xAD) shown += QChar(0x2191);
    else if (symbol && c == 0xAF) shown += QChar(0x2193);
    else if (webdings && c == '5') shown += QChar(0x25B2);
    else if (webdings && c == '6') shown += QChar(0x25BC);
    else shown += QChar(c);  // the symbol fonts' other codes as Latin-1
  }
  return shown;
}

void QtCanvas::ApplyPen() { painter_.setPen(pen_); }
void QtCanvas::ApplyBrush() { painter_.setBrush(brush_); }

void QtCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  Flush();
  position_ = QPoint(x, y);
  if (rasterPen_) raster_->MoveTo(x, y);
}

QPoint QtCanvas::PixelBeforeEnd(QPoint start, QPoint end) {
  const qint64 dx = qint64(end.x()) - start.x();
  const qint64 dy = qint64(end.y()) - start.y();
  const qint64 n = std::max(std::llabs(dx), std::llabs(dy));
  if (n <= 1) return start;
  // The pixel one step short of the end along the major axis, on the line's track.
  const auto along = [n](qint64 from, qint64 d) {
    return static_cast<int>(from + std::llround(static_cast<long double>(d) * (n - 1) / n));
  };
  return QPoint(along(start.x(), dx), along(start.y(), dy));
}

void QtCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const QPoint end(x, y);
  if (rasterPen_) {
    raster_->LineTo(x, y);
  } else if (end != position_ && pen_.style() != Qt::NoPen) {
    if (polyline_.isEmpty()) polyline_ << position_;
    polyline_ << end;
  }
  position_ = end;
}

void QtCanvas::Flush() {
  if (polyline_.isEmpty()) return;
  QPolygon points;
  points.swap(polyline_);
  ApplyPen();
  if (target_ == CanvasTarget::Vector) {
    // Strokes along the pixel centres, so a one-unit line covers exactly one pixel row.
    QPolygonF centred(points);
    centred.translate(0.5, 0.5);
    painter_.drawPolyline(centred);
    return;
  }
  if (pen_.isCosmetic()) {
    // Only the polyline's very last pixel is left out; every joint is drawn.
    const QPoint before = points[points.size() - 2];
    points.back() = PixelBeforeEnd(before, points.back());
    if (points.back() == before) points.removeLast();
  }
  if (points.size() == 1) painter_.drawPoint(points.front());
  else painter_.drawPolyline(points);
}

void QtCanvas::Polygon(const std::vector<CanvasPoint>& points) {
  Flush();
  if (points.empty()) return;
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const CanvasPoint& p : points) polygon << QPoint(p.X, p.Y);
  ApplyPen();
  ApplyBrush();
  painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

void QtCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Flush();
  ApplyPen();
  ApplyBrush();
  if (pen_.style() != Qt::NoPen) {
    painter_.drawEllipse(OutlineBox(x1, y1, x2, y2));
    return;
  }
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (target_ == CanvasTarget::Vector) {
    painter_.drawEllipse(QRectF(x1, y1, qreal(x2) - x1, qreal(y2) - y1));
    return;
  }
  FillEllipseSpans(x1, y1, x2, y2);
}

// Without an outline the fill alone covers the box the outlined ellipse covers: in each row
// the pixels whose centres lie inside the ellipse through the box's edges. Qt's aliased
// fill would lose the top row.
void QtCanvas::FillEllipseSpans(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
  if (brushClear_ || x2 <= x1 || y2 <= y1) return;
  const long double cx = (static_cast<long double>(x1) + x2) / 2;
  const long double cy = (static_cast<long double>(y1) + y2) / 2;
  const long double rx = (static_cast<long double>(x2) - x1) / 2;
  const long double ry = (static_cast<long double>(y2) - y1) / 2;
  const QPaintDevice* device = painter_.device();
  const std::int64_t top = std::max<std::int64_t>(y1, 0);
  const std::int64_t bottom = std::min<std::int64_t>(y2, device != nullptr ? device->height() : y2);
  for (std::int64_t y = top; y < bottom; ++y) {
    const long double dy = (y + 0.5L - cy) / ry;
    const long double half = rx * std::sqrt(std::max(0.0L, 1 - dy * dy));
    const long double from = std::ceil(cx - half - 0.5L);
    const long double to = std::floor(cx + half - 0.5L);
    if (to < from) continue;
    const long double left = std::max<long double>(from, -1);
    const long double right = std::min<long double>(to, device != nullptr ? device->width() : to);
    if (right < left) continue;
    painter_.fillRect(QRect(static_cast<int>(left), static_cast<int>(y),
                            static_cast<int>(right - left) + 1, 1),
                      brush_);
  }
}

void QtCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Flush();
  ApplyPen();
  ApplyBrush();
  painter_.drawRect(OutlineBox(x1, y1, x2, y2));
}

void QtCanvas::FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Flush();
  if (x2 <= x1 || y2 <= y1 || brushClear_) return;
  if (brush_.style() == Qt::SolidPattern && RasterUsable()) {
    raster_->Fill(x1, y1, x2, y2, brush_.color().rgb());
    return;
  }
  painter_.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), brush_);
}

void QtCanvas::FrameRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Flush();
  if (x2 <= x1 || y2 <= y1) return;
  const QColor color = brush_.color();
  const int w = x2 - x1;
  const int h = y2 - y1;
  painter_.fillRect(QRect(x1, y1, w, 1), color);
  painter_.fillRect(QRect(x1, y2 - 1, w, 1), color);
  painter_.fillRect(QRect(x1, y1, 1, h), color);
  painter_.fillRect(QRect(x2 - 1, y1, 1, h), color);
}

void QtCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  Flush();
  const QString shown = DisplayText(fontName_, text);
  const QFontMetrics metrics(font_, painter_.device());
  // A label may stand as far off as a coordinate reaches (an origin row of 2^31 - 1). Text
  // that far from every picture is never seen, and adding its height would overflow; the
  // rest is placed in floating point.
  constexpr std::int32_t kFarOff = 1 << 24;
  if (x < -kFarOff || x > kFarOff || y < -kFarOff || y > kFarOff) return;
  const QPointF corner(x, y);
  if (!brushClear_) {
    painter_.fillRect(QRectF(corner, QSizeF(metrics.horizontalAdvance(shown), metrics.height())),
                      brush_.color());
  }
  painter_.setPen(QPen(fontColor_));
  painter_.drawText(corner + QPointF(0, metrics.ascent()), shown);
  ApplyPen();
}

TextExtent QtCanvas::TextSize(const std::string& text) {
  const QFontMetrics metrics(font_, painter_.device());
  return TextExtent{metrics.horizontalAdvance(DisplayText(fontName_, text)), metrics.height()};
}

}  // namespace zw
