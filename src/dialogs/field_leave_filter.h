#pragma once
#include <QObject>
#include <functional>

class QWidget;

namespace zw {

// Runs a handler when a field is left (focus moves to another control of the same window)
// or Enter/Return is pressed in it; the key is swallowed. Switching to another window or
// opening a message box does not count as leaving, and the handler never runs re-entrantly.
class FieldLeaveFilter : public QObject {
  Q_OBJECT

 public:
  FieldLeaveFilter(QWidget* field, std::function<void()> onLeave);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Run();

  std::function<void()> onLeave_;
  bool running_ = false;
};

}  // namespace zw
