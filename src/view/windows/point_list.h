#pragma once
#include <QComboBox>
#include <vector>

#include "document/records.h"

namespace zw {

// The drop-down list of the points dialog, drawn by the dialog: each item shows
// "( X | Y )" with both texts shortened to fit and the separator at the item's middle.
class PointList : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int kItemHeight = 16;

  PointList(const std::vector<TGraphPoint>& points, QWidget* parent = nullptr);

  // The widest a coordinate text may be in an item itemWidth pixels wide: half the inner
  // width less " )" and 8 pixels.
  int MaxTextWidth(int itemWidth) const;
  // Paints the item of the point into rect with the list's font.
  void PaintItem(QPainter& painter, const QRect& rect, const TGraphPoint& point,
                 bool selected) const;
  const std::vector<TGraphPoint>& Points() const { return points_; }
  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const std::vector<TGraphPoint>& points_;
};

}  // namespace zw
