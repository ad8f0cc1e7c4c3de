#include "app/termination_signal.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <csignal>

namespace zw {

namespace {

constexpr int kPollMs = 100;
volatile std::sig_atomic_t terminationRequested = 0;

void OnSignal(int) { terminationRequested = 1; }

}  // namespace

void CloseOnTerminationSignal(QWidget* window) {
  // The handler only sets a flag; the window is closed from the event loop.
  auto* poll = new QTimer(window);
  QPointer<QWidget> target(window);
  QObject::connect(poll, &QTimer::timeout, window, [target] {
    if (!terminationRequested) return;
    terminationRequested = 0;
    if (target) target->close();
  });
  poll->start(kPollMs);
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace zw
