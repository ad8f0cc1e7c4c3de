#include "app/termination_signal.h"

#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <csignal>

namespace zw {

namespace {

constexpr int kPollMs = 100;
volatile std::sig_atomic_t signalled = 0;
bool ending = false;

void OnSignal(int) {
  // The first signal is handled from the event loop; a second one does not wait for it.
  if (signalled) ::_exit(0);
  signalled = 1;
}

void End(const std::function<void()>& prepare) {
  ending = true;
  if (prepare) prepare();
  // Hiding a modal box ends its event loop; exit ends every loop still running and keeps
  // new ones from starting, so the code behind each box returns without asking more.
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::exit(0);
}

}  // namespace

void EndOnTerminationSignal(std::function<void()> prepare) {
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, poll, [poll, prepare = std::move(prepare)] {
    if (!signalled || ending) return;
    poll->stop();
    End(prepare);
  });
  poll->start(kPollMs);
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGHUP, SIGINT}) sigaction(number, &action, nullptr);
}

bool TerminationRequested() { return ending; }

}  // namespace zw
