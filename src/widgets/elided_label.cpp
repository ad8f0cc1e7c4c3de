#include "widgets/elided_label.h"

#include <QPainter>

namespace zw {

ElidedLabel::ElidedLabel(int width, QWidget* parent) : QLabel(parent), width_(width) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  setMinimumWidth(0);
}

QSize ElidedLabel::sizeHint() const { return QSize(width_, QLabel::sizeHint().height()); }

QSize ElidedLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

}  // namespace zw
