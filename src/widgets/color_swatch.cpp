#include "widgets/color_swatch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/accessible_names.h"
#include "platform/qt/qt_canvas.h"

namespace zw {

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {
  InstallAccessibleRoles();
  setAccessibleDescription(ColorInWords(color_));
}

void ColorSwatch::SetColor(std::uint32_t color) {
  color_ = color;
  const QString words = ColorInWords(color);
  if (accessibleDescription() != words) setAccessibleDescription(words);
  update();
}

void ColorSwatch::SetChoosable() { setFocusPolicy(Qt::StrongFocus); }

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtCanvas canvas(painter);
  canvas.SetPen(0x000000, 0, PenStyle::Solid);
  canvas.SetBrush(color_, BrushStyle::Solid);
  canvas.Rectangle(0, 0, width(), height());
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
  }
}

void ColorSwatch::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (focusPolicy() != Qt::NoFocus && isEnabled() &&
      (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
    emit Clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled()) emit Clicked();
  QWidget::mousePressEvent(event);
}

}  // namespace zw
