#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "widgets/color_choice.h"
#include "document/project_document.h"
#include "view/graph_view.h"

namespace zw {

class ColorSwatch;

// TForm6, "Farbeinstellungen": background, axis and grid colour.
class TForm6 : public QDialog {
  Q_OBJECT

 public:
  TForm6(ProjectDocument& doc, GraphView& view, ColorChoice& colors, QWidget* parent = nullptr);

  // Handlers, named after their controls; tag 1..3 is the row.
  void Button_ChangeColorClick(int tag);
  void Button_OKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ProjectDocument& doc_;
  GraphView& view_;
  ColorChoice& colors_;
  std::array<ColorSwatch*, 3> swatches_{};
};

}  // namespace zw
