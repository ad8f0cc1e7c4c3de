#include "widgets/field_leave_filter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace zw {

FieldLeaveFilter::FieldLeaveFilter(QWidget* field, std::function<void()> onLeave)
    : QObject(field), onLeave_(std::move(onLeave)) {
  field->installEventFilter(this);
}

void FieldLeaveFilter::RemoveFrom(QWidget* window) {
  qDeleteAll(window->findChildren<FieldLeaveFilter*>());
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
    // The window losing activation (the user looks at the graph) takes over what was typed,
    // as leaving the field does; a field untouched since it was last left stays as it is.
    const auto* field = qobject_cast<QLineEdit*>(watched);
    const bool edited = field == nullptr || field->isModified();
    if (reason == Qt::ActiveWindowFocusReason ? edited : reason != Qt::PopupFocusReason) Run();
  }
  return QObject::eventFilter(watched, event);
}

void FieldLeaveFilter::Run() {
  if (running_) return;
  running_ = true;
  // The text is taken now; a handler that refuses it marks the field edited again.
  if (auto* field = qobject_cast<QLineEdit*>(parent())) field->setModified(false);
  onLeave_();
  running_ = false;
}

}  // namespace zw
