#pragma once
#include <QDialog>
#include <optional>

#include "widgets/color_choice.h"
#include "document/project_document.h"
#include "view/graph_view.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zw {

class ColorSwatch;
class PointList;

// TForm20, "Punkte": the point markers, each at the coordinates its two expressions give.
// Every add, change or removal takes effect at once; closing redraws.
class TForm20 : public QDialog {
  Q_OBJECT

 public:
  TForm20(ProjectDocument& doc, GraphView& view, ColorChoice& colors, QWidget* parent = nullptr);

  // Handlers, named after their controls.
  void ComboBox_PointsChange();
  void CheckBox_PenVisibleClick();
  void Button_CalcXClick();
  void Button_CalcYClick();
  void Button_AddClick();
  void Button_UpdateClick();
  void Button_DelClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ResetControls();
  void FollowSelection();
  // Sorts the points, marking the document (frames dropped) when the order changed; the
  // position of the point that was at `index` before.
  int SortPoints(int index);
  void FillList(int selectRow);
  void Calculate(QLineEdit* field);
  void CopyControlsInto(TGraphPoint& point) const;

  ProjectDocument& doc_;
  GraphView& view_;
  ColorChoice& colors_;
  PointList* list_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* delete_ = nullptr;
  QLineEdit* x_ = nullptr;
  QLineEdit* y_ = nullptr;
  QSpinBox* radius_ = nullptr;
  ColorSwatch* brushColor_ = nullptr;
  QComboBox* brushStyle_ = nullptr;
  QCheckBox* penVisible_ = nullptr;
  QLabel* penColorLabel_ = nullptr;
  ColorSwatch* penColor_ = nullptr;
  bool filling_ = false;  // the list is being refilled: index changes are not the user's
  std::optional<ChangeHub::PictureHold> pictureHold_;  // from showing until closed
};

}  // namespace zw
