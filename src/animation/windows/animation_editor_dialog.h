#pragma once
#include <QDialog>
#include <optional>
#include <vector>

#include "animation/step_editor.h"
#include "document/project_document.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace zw {

class StoredValueEdit;

// TForm22, "Animation": the editor of one animation, its name, resolution, drawing flag
// and the steps.
class TForm22 : public QDialog {
  Q_OBJECT

 public:
  TForm22(ProjectDocument& doc, GraphView& view, MessageService& messages,
          QWidget* parent = nullptr);
  ~TForm22() override;

  // Opens the editor modally for animation `tag` (-1: a new one); returns the tag after
  // closing: the animation's index in the re-sorted list after OK, unchanged after Cancel.
  int Edit(int tag);
  // Loads the dialog for tag without showing it (what Edit does first).
  void Open(int tag);
  int Tag() const { return tag_; }
  const std::vector<AnimationStep>& WorkingSteps() const { return workingSteps_; }

  // Handlers.
  void ListView_StepsSelectItem();
  void SpinEdit_ResolutionExit();
  void SpinEdit_StartTimeExit();
  void ComboBox_ParameterChange();
  void Edit_StartValueExit();
  void Edit_IncrementExit();
  void Edit_EndValueExit();
  void SpinEdit_EndTimeExit();
  void Button_AddClick(bool change);
  void Button_DelSelClick();
  void Button_DelAllClick();
  void Button_OKClick();

 private:
  void BuildControls();
  std::int32_t Resolution() const;
  int SelectedStep() const;
  // The fields show EditValues.
  void ShowFields();
  void RefillTable(int select);
  std::optional<Real> ValueOf(const StoredValueEdit* field) const;

  ProjectDocument& doc_;
  GraphView& view_;
  MessageService& messages_;
  int tag_ = -1;
  std::vector<AnimationStep> workingSteps_;
  bool stepsChanged_ = false;
  StepEditor editor_;

  QLineEdit* name_ = nullptr;
  QSpinBox* resolution_ = nullptr;
  QCheckBox* delOldGraphs_ = nullptr;
  QTreeWidget* steps_ = nullptr;
  QSpinBox* startTime_ = nullptr;
  QComboBox* parameter_ = nullptr;
  // The values keep what they stand for while their text is the one shown ("1E-5" would
  // read back as E - 5).
  StoredValueEdit* startValue_ = nullptr;
  StoredValueEdit* increment_ = nullptr;
  StoredValueEdit* endValue_ = nullptr;
  QSpinBox* endTime_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* delSel_ = nullptr;
};

}  // namespace zw
