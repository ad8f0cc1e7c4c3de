#pragma once
#include <QDialog>
#include <array>

#include "widgets/color_choice.h"
#include "document/project_document.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace zw {

class ColorSwatch;

// TForm17, "Funktionsdifferenzen": up to eight fills between two graphs (or a graph and
// y = 0), one row each; the checked rows are stored on "&OK".
class TForm17 : public QDialog {
  Q_OBJECT

 public:
  // Eight rows from 56 in steps of 32 end at 304; the buttons keep 12 pixels below them.
  static constexpr int kClientHeight = 349;

  TForm17(ProjectDocument& doc, GraphView& view, MessageService& messages, ColorChoice& colors,
          QWidget* parent = nullptr);

  // Handlers, named after their controls; n is the row 1..8 (the check box's tag).
  void CheckBox_DifClick(int n);
  void Button_OKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Row {
    QCheckBox* check = nullptr;
    QLabel* label1 = nullptr;
    QComboBox* function1 = nullptr;
    QLabel* label2 = nullptr;
    QComboBox* function2 = nullptr;
    ColorSwatch* color = nullptr;
    QComboBox* brushStyle = nullptr;
  };
  void BuildRow(int n, int top);

  ProjectDocument& doc_;
  GraphView& view_;
  MessageService& messages_;
  ColorChoice& colors_;
  std::array<Row, kDifferenceCount> rows_;
};

}  // namespace zw
