#pragma once
#include <QWidget>

namespace zw {

// The nine owner-drawn items of "Ursprung ausrichten", three menu columns of three items:
// left column codes 0, 4, 8, middle 1, 5, 9, right 2, 6, 10.
class OriginMenuGrid : public QWidget {
  Q_OBJECT

 public:
  explicit OriginMenuGrid(QWidget* parent = nullptr);

  // Item size: 16 pixels wide, 30 high.
  static QSize MenuItem_AdjustMidpointMeasureItem();
  // Paints one item into its rectangle: a frame with the menu's brush, then a dot at the
  // corner, edge centre or centre where the item puts the origin (red when selected).
  static void MenuItem_AdjustMidpointDrawItem(QPainter& painter, const QRect& item, int code,
                                              bool selected, const QColor& menuBrush);
  // Code of the item at a point of the grid, -1 outside.
  static int CodeAt(QPoint p);

  QSize sizeHint() const override;

 signals:
  void Chosen(int code);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int selected_ = -1;
};

}  // namespace zw
