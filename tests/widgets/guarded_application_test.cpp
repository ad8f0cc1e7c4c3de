// The program's application object: a handler that runs out of memory ends its action with
// the message hook, and the event loop goes on.
#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <new>

#include "app/guarded_application.h"

namespace zw {
namespace {

class Greedy : public QObject {
 public:
  int handled = 0;
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    if (++handled == 1) throw std::bad_alloc();
    return true;
  }
};

TEST(GuardedApplication, AHandlerOutOfMemoryReportsAndTheProgramGoesOn) {
  static int argc = 1;
  static char name[] = "guarded_application_test";
  static char* argv[] = {name, nullptr};
  GuardedApplication app(argc, argv);
  int reported = 0;
  app.OutOfMemory = [&] { ++reported; };
  Greedy greedy;
  QCoreApplication::postEvent(&greedy, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&greedy, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  EXPECT_EQ(greedy.handled, 2);
  EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace zw
