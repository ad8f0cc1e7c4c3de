#include "app/guarded_application.h"

#include <new>

namespace zw {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    if (OutOfMemory) OutOfMemory();
    return true;
  }
}

}  // namespace zw
