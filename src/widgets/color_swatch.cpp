#include "widgets/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/qt_canvas.h"

namespace zw {

void ColorSwatch::SetColor(std::uint32_t color) {
  color_ = color;
  update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtCanvas canvas(painter);
  canvas.SetPen(0x000000, 0, PenStyle::Solid);
  canvas.SetBrush(color_, BrushStyle::Solid);
  canvas.Rectangle(0, 0, width(), height());
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled()) emit Clicked();
  QWidget::mousePressEvent(event);
}

}  // namespace zw
