#include "dialogs/field_leave_filter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace zw {

FieldLeaveFilter::FieldLeaveFilter(QWidget* field, std::function<void()> onLeave)
    : QObject(field), onLeave_(std::move(onLeave)) {
  field->installEventFilter(this);
}

bool FieldLeaveFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Run();
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Run();
  }
  return QObject::eventFilter(watched, event);
}

void FieldLeaveFilter::Run() {
  if (running_) return;
  running_ = true;
  onLeave_();
  running_ = false;
}

}  // namespace zw
