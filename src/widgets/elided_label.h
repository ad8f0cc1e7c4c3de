#pragma once
#include <QLabel>

namespace zw {

// A one-line label that asks for `width` pixels, shrinks when there is less room and then
// shows its text cut at the end with "…"; text() stays the whole text.
class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  ElidedLabel(int width, QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int width_;
};

}  // namespace zw
