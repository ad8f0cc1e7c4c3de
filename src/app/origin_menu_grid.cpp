#include "app/origin_menu_grid.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/qt_canvas.h"
#include "view/view_geometry.h"

namespace zw {

namespace {
constexpr int kColumns = 3;
constexpr int kRows = 3;
}  // namespace

OriginMenuGrid::OriginMenuGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MenuItem_AdjustMidpoint"));
  setMouseTracking(true);
  setFixedSize(sizeHint());
}

QSize OriginMenuGrid::MenuItem_AdjustMidpointMeasureItem() { return QSize(16, 30); }

QSize OriginMenuGrid::sizeHint() const {
  const QSize item = MenuItem_AdjustMidpointMeasureItem();
  return QSize(item.width() * kColumns, item.height() * kRows);
}

int OriginMenuGrid::CodeAt(QPoint p) {
  const QSize item = MenuItem_AdjustMidpointMeasureItem();
  if (p.x() < 0 || p.y() < 0) return -1;
  const int column = p.x() / item.width();
  const int row = p.y() / item.height();
  if (column >= kColumns || row >= kRows) return -1;
  return column + 4 * row;
}

void OriginMenuGrid::MenuItem_AdjustMidpointDrawItem(QPainter& painter, const QRect& item,
                                                     int code, bool selected,
                                                     const QColor& menuBrush) {
  const int left = item.left();
  const int top = item.top();
  const int right = item.left() + item.width();
  const int bottom = item.top() + item.height();
  QtCanvas canvas(painter);
  canvas.SetPen(0x000000, 0, PenStyle::Solid);
  canvas.SetBrush(QtCanvas::FromQColor(menuBrush), BrushStyle::Solid);
  canvas.Rectangle(left, top + 1, right, bottom - 1);
  canvas.SetBrush(selected ? 0x0000FF : 0xFFFFFF, BrushStyle::Solid);
  const PixelPoint dot = OriginItemDot(left, top, right, bottom, code);
  canvas.Ellipse(dot.X - 3, dot.Y - 3, dot.X + 3, dot.Y + 3);
}

void OriginMenuGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QSize size = MenuItem_AdjustMidpointMeasureItem();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int code = column + 4 * row;
      const bool selected = code == selected_;
      const QColor brush = palette().color(selected ? QPalette::Highlight : QPalette::Window);
      MenuItem_AdjustMidpointDrawItem(
          painter, QRect(QPoint(column * size.width(), row * size.height()), size), code,
          selected, brush);
    }
  }
}

void OriginMenuGrid::mouseMoveEvent(QMouseEvent* event) {
  const int code = CodeAt(event->position().toPoint());
  if (code != selected_) {
    selected_ = code;
    update();
  }
}

void OriginMenuGrid::mouseReleaseEvent(QMouseEvent* event) {
  const int code = CodeAt(event->position().toPoint());
  if (code >= 0) emit Chosen(code);
}

void OriginMenuGrid::leaveEvent(QEvent*) {
  selected_ = -1;
  update();
}

}  // namespace zw
