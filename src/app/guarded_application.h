#pragma once
// The program's QApplication: an event handler that runs out of memory (a value table or a
// collection larger than the memory at hand) ends that one action with a message instead of
// ending the program with the user's unsaved work.
#include <QApplication>
#include <functional>

namespace zw {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  // Called after a handler ran out of memory; by default a message box.
  std::function<void()> OutOfMemory;

  bool notify(QObject* receiver, QEvent* event) override;
};

inline constexpr const char* kOutOfMemoryText =
    "Nicht genügend Arbeitsspeicher. Die letzte Aktion wurde abgebrochen.";

}  // namespace zw
