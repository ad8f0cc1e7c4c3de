#pragma once
#include <QDialog>

#include "project/project_commands.h"

class QCheckBox;
class QPushButton;

namespace zw {

// TForm8, "Neues Projekt": which parts of the current project a new project keeps.
class TForm8 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm8(QWidget* parent = nullptr);

  // What the boxes say; read after "&OK".
  NewProjectChoices Choices() const;

  // Handlers, named after their controls.
  void CheckBox_KeepClick();
  void CheckBox_ValueTableClick();
  void CheckBox_ValueTableChildClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCheckBox* AddBox(const char* name, const char* caption);

  QCheckBox* view_ = nullptr;
  QCheckBox* constants_ = nullptr;
  QCheckBox* functions_ = nullptr;
  QCheckBox* valueTable_ = nullptr;
  QCheckBox* expressions_ = nullptr;
  QCheckBox* xValues_ = nullptr;
  QCheckBox* animations_ = nullptr;
  QCheckBox* comments_ = nullptr;
  QPushButton* ok_ = nullptr;
  // While the parent sets its children, their handlers do nothing.
  bool settingChildren_ = false;
};

}  // namespace zw
