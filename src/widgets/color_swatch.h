#pragma once
#include <QWidget>
#include <cstdint>

namespace zw {

// A rectangle filled with one colour and outlined in black (a colour swatch); a click with
// the left button reports Clicked, and so do Space and Enter once it is choosable. Its
// accessible description says its colour in words.
class ColorSwatch : public QWidget {
  Q_OBJECT

 public:
  explicit ColorSwatch(QWidget* parent = nullptr);
  void SetColor(std::uint32_t color);
  // Reachable by Tab, with a visible focus, for a swatch that a click changes.
  void SetChoosable();
  std::uint32_t Color() const { return color_; }

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::uint32_t color_ = 0xFFFFFF;
};

}  // namespace zw
