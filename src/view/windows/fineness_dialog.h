#pragma once
#include <QDialog>

#include "document/project_document.h"
#include "view/graph_view.h"

class QLabel;
class QSlider;

namespace zw {

// TForm7, "Feinheit": the share of the surface's pixel columns at which graphs are computed
// on screen.
class TForm7 : public QDialog {
  Q_OBJECT

 public:
  TForm7(ProjectDocument& doc, GraphView& view, QWidget* parent = nullptr);

  // Handlers, named after their controls.
  void TrackBar_ValueChange();
  void Button_OKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ProjectDocument& doc_;
  GraphView& view_;
  QSlider* slider_ = nullptr;
  QLabel* value_ = nullptr;
};

}  // namespace zw
