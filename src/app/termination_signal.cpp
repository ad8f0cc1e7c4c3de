#include "app/termination_signal.h"

#include <semaphore.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>

namespace zw {

namespace {

constexpr int kPollMs = 100;
// The whole ending takes at most this long, however busy the GUI thread is.
constexpr std::chrono::milliseconds kGrace{1500};

// Whether keep runs: armed until a signal takes it or main forgets it.
enum State : int { kArmed, kKeeping, kKept, kForgotten };

// Plain objects only: the thread may still wait on them while static destructors run. The
// atomics are lock-free, so the handler may use them, and other threads read them safely.
sem_t wake;
std::atomic<int> received{0};
std::atomic<int> state{kArmed};
std::atomic<bool> ended{false};  // keep is done or will not run
bool ending = false;

void OnSignal(int) {
  const int saved = errno;
  // Once the work is on disk a further signal needs nothing more.
  if (received.load() > 0 && ended.load()) ::_exit(0);
  if (received.load() < 2) received.fetch_add(1);
  ::sem_post(&wake);
  errno = saved;
}

void Finish() {
  ended.store(true);
  ended.notify_all();
}

void WaitUntil(const timespec& deadline) {
  while (::sem_clockwait(&wake, CLOCK_MONOTONIC, &deadline) != 0)
    if (errno == ETIMEDOUT) return;
}

void Watch(const std::function<void()>& keep) {
  while (::sem_wait(&wake) != 0) {
  }
  timespec deadline;
  ::clock_gettime(CLOCK_MONOTONIC, &deadline);
  int armed = kArmed;
  if (state.compare_exchange_strong(armed, kKeeping)) {
    try {
      keep();
    } catch (...) {
      // Nothing more can be done for the work; the program ends all the same.
    }
    state.store(kKept);
  }
  Finish();
  const auto grace = std::chrono::duration_cast<std::chrono::nanoseconds>(kGrace).count();
  deadline.tv_sec += static_cast<time_t>((deadline.tv_nsec + grace) / 1000000000);
  deadline.tv_nsec = static_cast<long>((deadline.tv_nsec + grace) % 1000000000);
  // A second signal wakes this at once; else the GUI thread has until the deadline.
  while (received.load() < 2) {
    WaitUntil(deadline);
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec > deadline.tv_sec ||
        (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec))
      break;
  }
  ::_exit(0);
}

void End() {
  ending = true;
  ended.wait(false);  // the work is on disk before the program goes on ending
  // Hiding a modal box ends its event loop; exit ends every loop still running and keeps
  // new ones from starting, so the code behind each box returns without asking more.
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::exit(0);
}

}  // namespace

void EndOnTerminationSignal(std::function<void()> keep) {
  ::sem_init(&wake, 0, 0);
  std::thread(Watch, std::move(keep)).detach();
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, poll, [poll] {
    if (received.load() == 0 || ending) return;
    poll->stop();
    End();
  });
  poll->start(kPollMs);
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGHUP, SIGINT}) sigaction(number, &action, nullptr);
}

void ForgetTerminationWork() {
  int armed = kArmed;
  if (state.compare_exchange_strong(armed, kForgotten)) return;
  // A run under way uses what main is about to destroy.
  while (state.load() == kKeeping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

bool TerminationRequested() { return ending; }

}  // namespace zw
