#include "platform/qt/drawing_surface.h"

#include "platform/qt/accessible_names.h"

#include <QCursor>
#include <QFocusEvent>
#include <QPen>
#include <QGestureEvent>
#include <QPinchGesture>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

namespace zw {

namespace {
constexpr int kWheelNotch = 120;
constexpr int kConfinementPollMs = 10;
// A pinch whose end never arrives (the window lost the gesture) ends this long after its
// last step, so that its zoom still becomes an undo step.
constexpr int kLostPinchMs = 1000;
}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DXDraw"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setContextMenuPolicy(Qt::PreventContextMenu);
  grabGesture(Qt::PinchGesture);
  // Reachable by Tab, so that a screen reader can read what it shows.
  setFocusPolicy(Qt::StrongFocus);
  InstallAccessibleRoles();
  setAccessibleName(QStringLiteral("Schaubild"));
  confinementTimer_.setInterval(kConfinementPollMs);
  connect(&confinementTimer_, &QTimer::timeout, this, &DrawingSurface::KeepPointerInside);
  pinchWatch_.setSingleShot(true);
  pinchWatch_.setInterval(kLostPinchMs);
  connect(&pinchWatch_, &QTimer::timeout, this, &DrawingSurface::EndPinch);
}

DrawingSurface::~DrawingSurface() {
  canvas_.reset();
  painter_.reset();
}

void DrawingSurface::SizeBuffer() {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels(qMax(1, qRound(width() * ratio)), qMax(1, qRound(height() * ratio)));
  if (buffer_.size() != pixels) {
    buffer_ = QImage(pixels, QImage::Format_RGB32);
    buffer_.fill(Qt::white);
  }
  buffer_.setDevicePixelRatio(ratio);
}

Canvas& DrawingSurface::BeginDraw() {
  canvas_.reset();
  painter_.reset();
  SizeBuffer();
  painter_ = std::make_unique<QPainter>(&buffer_);
  canvas_ = std::make_unique<QtCanvas>(*painter_, false);
  return *canvas_;
}

Canvas& DrawingSurface::BeginDrawOver(const QImage* picture) {
  canvas_.reset();
  painter_.reset();
  SizeBuffer();
  painter_ = std::make_unique<QPainter>(&buffer_);
  if (picture != nullptr) painter_->drawImage(QPoint(0, 0), *picture);
  canvas_ = std::make_unique<QtCanvas>(*painter_, false);
  return *canvas_;
}

void DrawingSurface::Present() {
  canvas_.reset();
  painter_.reset();
  update();
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (buffer_.isNull() || painter_) {
    painter.fillRect(event->rect(), palette().window());
    return;
  }
  // Only the exposed part: a partial expose copies no more of the buffer than it shows.
  const QRect exposed = event->rect();
  const qreal ratio = buffer_.devicePixelRatio();
  painter.drawImage(exposed.topLeft(), buffer_,
                    QRectF(exposed.x() * ratio, exposed.y() * ratio, exposed.width() * ratio,
                           exposed.height() * ratio));
  if (keyboardFocus_) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

// The focus shows when it came by the keyboard; a click on the graph leaves it unmarked.
void DrawingSurface::focusInEvent(QFocusEvent* event) {
  keyboardFocus_ = event->reason() == Qt::TabFocusReason ||
                   event->reason() == Qt::BacktabFocusReason ||
                   event->reason() == Qt::ShortcutFocusReason;
  update();
  QWidget::focusInEvent(event);
}

// Tab in a window where the surface is the only stop keeps the focus here: it shows now.
bool DrawingSurface::focusNextPrevChild(bool next) {
  keyboardFocus_ = true;
  update();
  return QWidget::focusNextPrevChild(next);
}

void DrawingSurface::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  update();
  QWidget::focusOutEvent(event);
}

void DrawingSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit Resized();
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) leftPressedInside_ = true;
  emit MouseDown(event->button(), event->position().toPoint(), event->modifiers());
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
  if (confinement_ && !confinement_->contains(event->globalPosition().toPoint())) {
    KeepPointerInside();
    return;
  }
  emit MouseMove(event->position().toPoint(), event->modifiers());
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  const bool click =
      event->button() == Qt::LeftButton && leftPressedInside_ && rect().contains(position);
  if (event->button() == Qt::LeftButton) leftPressedInside_ = false;
  emit MouseUp(event->button(), position, event->modifiers());
  if (click) emit Clicked();
}

void DrawingSurface::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  const QPoint pixels = event->pixelDelta();
  const QPoint position = event->position().toPoint();
  // A mouse wheel goes by whole notches; anything finer moves in proportion.
  if (pixels.isNull() && angle.x() == 0 && angle.y() % kWheelNotch == 0) {
    for (int n = angle.y() / kWheelNotch; n != 0; n += n > 0 ? -1 : 1)
      emit WheelNotch(n > 0, position, event->modifiers());
  } else {
    emit WheelTurned(angle, pixels, position, event->modifiers());
  }
  event->accept();
}

bool DrawingSurface::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture)
    return NativeGesture(static_cast<const QNativeGestureEvent&>(*event));
  if (event->type() == QEvent::Gesture) return TouchGesture(static_cast<QGestureEvent&>(*event));
  return QWidget::event(event);
}

void DrawingSurface::StartPinch() {
  if (pinching_) return;
  pinching_ = true;
  pinchWatch_.start();
  emit PinchStarted();
}

void DrawingSurface::EndPinch() {
  pinchWatch_.stop();
  if (!pinching_) return;
  pinching_ = false;
  emit PinchEnded();
}

// Touchpad pinches; their value is the change of scale since the step before.
bool DrawingSurface::NativeGesture(const QNativeGestureEvent& event) {
  switch (event.gestureType()) {
    case Qt::BeginNativeGesture:
      StartPinch();
      return true;
    case Qt::ZoomNativeGesture:
      if (pinching_) pinchWatch_.start();
      emit PinchZoomed(1 + event.value(), event.position().toPoint());
      return true;
    case Qt::EndNativeGesture:
      EndPinch();
      return true;
    default:
      return false;
  }
}

// Pinches on a touch screen, through Qt's gesture recognition.
bool DrawingSurface::TouchGesture(QGestureEvent& event) {
  auto* pinch = static_cast<QPinchGesture*>(event.gesture(Qt::PinchGesture));
  if (pinch == nullptr) return false;
  const Qt::GestureState state = pinch->state();
  if (state == Qt::GestureStarted) StartPinch();
  if (pinching_ && (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)) {
    pinchWatch_.start();
    emit PinchZoomed(pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint().toPoint()));
  }
  if (state == Qt::GestureFinished || state == Qt::GestureCanceled) EndPinch();
  event.accept(pinch);
  return true;
}

void DrawingSurface::SetPointer(QPoint screen) { QCursor::setPos(screen); }

void DrawingSurface::ConfinePointer(const QRect& screenRect) {
  confinement_ = screenRect;
  KeepPointerInside();
  confinementTimer_.start();
}

void DrawingSurface::ReleasePointer() {
  confinement_.reset();
  confinementTimer_.stop();
}

void DrawingSurface::KeepPointerInside() {
  if (!confinement_ || confinement_->isEmpty()) return;
  const QPoint now = QCursor::pos();
  const QPoint inside(qBound(confinement_->left(), now.x(), confinement_->right()),
                      qBound(confinement_->top(), now.y(), confinement_->bottom()));
  if (inside != now) QCursor::setPos(inside);
}

}  // namespace zw
