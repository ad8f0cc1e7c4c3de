#pragma once
#include <QDialog>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>

#include "document/project_document.h"
#include "platform/message_service.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zw {

class FunctionLibraries;
class GraphView;

// TForm16, "Funktion herleiten": a function a*x^2+b*x+c from known coefficients and points,
// shown as a term, copied to the clipboard or stored as one of the functions. A point can
// be picked on the graph: "..." closes the dialog until the main window is clicked.
class TForm16 : public QDialog {
  Q_OBJECT

 public:
  // pointPickSlot is the main window's: 0 none, 1..3 the row being picked, -1 cancelled.
  TForm16(ProjectDocument& doc, GraphView& view, const FunctionLibraries* libraries,
          MessageService& messages, std::int8_t& pointPickSlot, QWidget* parent = nullptr);

  // The mouse pointer in the drawing surface's coordinates.
  std::function<QPoint()> PointerPosition;

  void CheckBoxClick();
  void Button_PClick(int row);
  void Button_FindFunctionClick();
  void Button_CopyClick();
  void Button_AsFunctionClick();
  void ComboBox_FunctionsChange();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct PointRow {
    QLabel* labelX = nullptr;
    QLineEdit* x = nullptr;
    QLabel* labelY = nullptr;
    QLineEdit* y = nullptr;
    QPushButton* pick = nullptr;
  };
  void ClearResult();
  void UpdateAsFunction();

  ProjectDocument& doc_;
  GraphView& view_;
  const FunctionLibraries* libraries_;
  MessageService& messages_;
  std::int8_t& pointPickSlot_;
  std::array<QCheckBox*, 3> known_{};
  std::array<QLineEdit*, 3> coefficients_{};
  std::array<PointRow, 3> points_{};
  QLabel* pointsLabel_ = nullptr;
  QLineEdit* result_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* asFunction_ = nullptr;
  QComboBox* functions_ = nullptr;
};

}  // namespace zw
