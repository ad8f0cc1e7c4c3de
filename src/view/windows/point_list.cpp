#include "view/windows/point_list.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "platform/qt/qt_canvas.h"
#include "platform/shorten_text.h"

namespace zw {

namespace {

class PointItemDelegate : public QStyledItemDelegate {
 public:
  explicit PointItemDelegate(PointList* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const std::size_t row = static_cast<std::size_t>(index.row());
    if (row >= list_->Points().size()) return;
    list_->PaintItem(*painter, option.rect, list_->Points()[row],
                     option.state.testFlag(QStyle::State_Selected));
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), PointList::kItemHeight);
  }

 private:
  PointList* list_;
};

void SetListFont(QtCanvas& canvas, const QFont& font, QColor color) {
  canvas.SetFont(font.family().toStdString(), QFontInfo(font).pixelSize(),
                 QtCanvas::FromQColor(color));
}

}  // namespace

PointList::PointList(const std::vector<TGraphPoint>& points, QWidget* parent)
    : QComboBox(parent), points_(points) {
  setItemDelegate(new PointItemDelegate(this));
}

int PointList::MaxTextWidth(int itemWidth) const {
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  QtCanvas canvas(painter);
  SetListFont(canvas, font(), Qt::black);
  const int innerWidth = itemWidth - 4;
  return innerWidth / 2 - canvas.TextSize(" )").Width - 8;
}

void PointList::PaintItem(QPainter& painter, const QRect& rect, const TGraphPoint& point,
                          bool selected) const {
  const QPalette::ColorRole back = selected ? QPalette::Highlight : QPalette::Base;
  const QPalette::ColorRole fore = selected ? QPalette::HighlightedText : QPalette::Text;
  QtCanvas canvas(painter);
  const Color fill = QtCanvas::FromQColor(palette().color(back));
  canvas.SetBrush(fill, BrushStyle::Solid);
  canvas.FillRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
  canvas.FrameRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
  SetListFont(canvas, font(), palette().color(fore));
  // Measured on the item itself: the closed list's field ends before the arrow.
  const int maxWidth = MaxTextWidth(rect.width());
  const std::string left = "( " + ShortenText(point.X, maxWidth, canvas) + " ";
  const std::string right = "| " + ShortenText(point.Y, maxWidth, canvas) + " )";
  const TextExtent leftSize = canvas.TextSize(left);
  // The separator stands at the middle of the item.
  const int x = (rect.left() + rect.right() + 1) / 2 - leftSize.Width;
  const int y = (rect.top() + rect.bottom() + 1 - leftSize.Height) / 2;
  canvas.SetBrush(fill, BrushStyle::Clear);
  canvas.TextOut(x, y, left + right);
}

void PointList::showPopup() {
  QComboBox::showPopup();
  // The items are shortened to the list's width; the style would widen the open list to the
  // full texts, past the dialog.
  QWidget* popup = view()->window();
  if (popup->width() > width()) {
    popup->setGeometry(mapToGlobal(QPoint(0, 0)).x(), popup->y(), width(), popup->height());
  }
}

void PointList::paintEvent(QPaintEvent*) {
  // The frame and arrow as the style draws them; the current point drawn like its item.
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const int row = currentIndex();
  if (row < 0 || static_cast<std::size_t>(row) >= points_.size()) return;
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  PaintItem(painter, field, points_[static_cast<std::size_t>(row)], false);
}

}  // namespace zw
