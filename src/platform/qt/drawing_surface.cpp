#include "platform/qt/drawing_surface.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

namespace zw {

namespace {
constexpr int kWheelNotch = 120;
constexpr int kConfinementPollMs = 10;
}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DXDraw"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setContextMenuPolicy(Qt::PreventContextMenu);
  confinementTimer_.setInterval(kConfinementPollMs);
  connect(&confinementTimer_, &QTimer::timeout, this, &DrawingSurface::KeepPointerInside);
}

DrawingSurface::~DrawingSurface() {
  canvas_.reset();
  painter_.reset();
}

Canvas& DrawingSurface::BeginDraw(std::uint32_t backgroundColor) {
  canvas_.reset();
  painter_.reset();
  const qreal ratio = devicePixelRatioF();
  const QSize pixels(qMax(1, qRound(width() * ratio)), qMax(1, qRound(height() * ratio)));
  if (buffer_.size() != pixels) buffer_ = QImage(pixels, QImage::Format_RGB32);
  buffer_.setDevicePixelRatio(ratio);
  buffer_.fill(QtCanvas::ToQColor(backgroundColor));
  painter_ = std::make_unique<QPainter>(&buffer_);
  canvas_ = std::make_unique<QtCanvas>(*painter_, false);
  return *canvas_;
}

Canvas& DrawingSurface::BeginDrawOver(const QImage* picture) {
  canvas_.reset();
  painter_.reset();
  const qreal ratio = devicePixelRatioF();
  const QSize pixels(qMax(1, qRound(width() * ratio)), qMax(1, qRound(height() * ratio)));
  if (buffer_.size() != pixels) {
    buffer_ = QImage(pixels, QImage::Format_RGB32);
    buffer_.setDevicePixelRatio(ratio);
    buffer_.fill(Qt::white);
  }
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
  painter.drawImage(QPoint(0, 0), buffer_);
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
  wheelRemainder_ += event->angleDelta().y();
  const QPoint position = event->position().toPoint();
  while (wheelRemainder_ >= kWheelNotch) {
    wheelRemainder_ -= kWheelNotch;
    emit WheelNotch(true, position, event->modifiers());
  }
  while (wheelRemainder_ <= -kWheelNotch) {
    wheelRemainder_ += kWheelNotch;
    emit WheelNotch(false, position, event->modifiers());
  }
  event->accept();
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
