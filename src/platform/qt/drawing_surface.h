#pragma once
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/qt/qt_canvas.h"

class QGestureEvent;
class QNativeGestureEvent;

namespace zw {

// Drawing surface of the main window: paints a QImage back buffer composed off screen and
// presented in one step; reports pointer, wheel, pinch and click input; sets and confines the pointer.
class DrawingSurface : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingSurface(QWidget* parent = nullptr);
  ~DrawingSurface() override;

  int SurfaceWidth() const { return width(); }
  int SurfaceHeight() const { return height(); }

  // Hands out the canvas over the back buffer until Present. The caller paints all of it,
  // background included (a buffer new for a new size starts white): one fill per redraw.
  Canvas& BeginDraw();
  // Hands out the canvas over the picture composed last, or over a copy of `picture` (of the
  // surface's size) when one is given, until Present.
  Canvas& BeginDrawOver(const QImage* picture);
  // Gives the canvas back and shows the composed picture.
  void Present();
  const QImage& BackBuffer() const { return buffer_; }

  QPoint SurfaceToScreen(QPoint p) const { return mapToGlobal(p); }
  QPoint ScreenToSurface(QPoint p) const { return mapFromGlobal(p); }
  void SetPointer(QPoint screen);
  // While confined the pointer is put back inside the screen rectangle whenever it leaves it.
  void ConfinePointer(const QRect& screenRect);
  void ReleasePointer();
  bool PointerConfined() const { return confinement_.has_value(); }

 signals:
  void MouseDown(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);
  void MouseMove(QPoint position, Qt::KeyboardModifiers modifiers);
  void MouseUp(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);
  // A press and release of the left button without leaving the surface.
  void Clicked();
  // One signal per wheel notch; up is away from the user.
  void WheelNotch(bool up, QPoint position, Qt::KeyboardModifiers modifiers);
  // A turn that is not whole notches (a touchpad): its angle in eighths of a degree, and its
  // pixels where the device reports them.
  void WheelTurned(QPoint angle, QPoint pixels, QPoint position, Qt::KeyboardModifiers modifiers);
  // A pinch on a touchpad or a touch screen: started, each step's zoom factor, ended.
  void PinchStarted();
  void PinchZoomed(qreal factor, QPoint position);
  void PinchEnded();
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void KeepPointerInside();
  // The back buffer at the surface's size in device pixels; a new one starts white.
  void SizeBuffer();
  void StartPinch();
  void EndPinch();
  bool NativeGesture(const QNativeGestureEvent& event);
  bool TouchGesture(QGestureEvent& event);

  QImage buffer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QtCanvas> canvas_;
  std::optional<QRect> confinement_;
  QTimer confinementTimer_;
  bool pinching_ = false;
  bool keyboardFocus_ = false;
  QTimer pinchWatch_;
  bool leftPressedInside_ = false;
};

}  // namespace zw
