#pragma once
#include <QObject>
#include <functional>

class QWidget;

namespace zw {

// Runs a handler when a field is left (focus moves to another control of the same window)
// or Enter/Return is pressed in it; the key is swallowed. The window losing activation (another
// window or a message box becomes active) counts as leaving only for a line edit changed by
// the user since it was last left; a popup never does. The handler never runs re-entrantly.
class FieldLeaveFilter : public QObject {
  Q_OBJECT

 public:
  FieldLeaveFilter(QWidget* field, std::function<void()> onLeave);

  // Takes the rule off every field of a window and its child windows. A field with the focus
  // loses it while a window is taken down, and its rule would run on what is already gone.
  static void RemoveFrom(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Run();

  std::function<void()> onLeave_;
  bool running_ = false;
};

}  // namespace zw
