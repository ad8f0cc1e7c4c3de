#pragma once
#include <QWidget>
#include <cstdint>

namespace zw {

// A rectangle filled with one colour and outlined in black (a colour swatch); a click with
// the left button reports Clicked.
class ColorSwatch : public QWidget {
  Q_OBJECT

 public:
  explicit ColorSwatch(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetColor(std::uint32_t color);
  std::uint32_t Color() const { return color_; }

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::uint32_t color_ = 0xFFFFFF;
};

}  // namespace zw
