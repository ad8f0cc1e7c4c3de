#pragma once
#include <QDialog>

#include "document/project_document.h"

class QLineEdit;

namespace zw {

// TForm13, "Ausdrücke untersuchen": the expression shown in the status bar and the one whose
// graph the pointer follows while Ctrl is held.
class TForm13 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm13(ProjectDocument& doc, QWidget* parent = nullptr);

  void Button_OKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ProjectDocument& doc_;
  QLineEdit* expression1_ = nullptr;
  QLineEdit* expression2_ = nullptr;
};

}  // namespace zw
