#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "document/project_document.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

class QCheckBox;

namespace zw {

class StoredValueEdit;

// TForm4, "Bereich festlegen": the visible region, by its x and y bounds.
class TForm4 : public QDialog {
  Q_OBJECT

 public:
  TForm4(ProjectDocument& doc, GraphView& view, MessageService& messages,
         QWidget* parent = nullptr);

  // Handlers, named after their controls.
  void Edit_ValueChange(int row);
  void Button_OKClick();

  // Names the undo step of the region set on OK ("Bereich").
  std::function<void(const std::string&)> NameStep;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Row r: 0 x from, 1 x to, 2 y from, 3 y to.
  struct Row {
    QCheckBox* box = nullptr;
    StoredValueEdit* field = nullptr;
  };
  // The row's value: the bound shown at show time while its text is unchanged, else the
  // evaluated text.
  std::optional<Real> RowValue(int row) const;
  void Refuse(const char* text, const char* caption);

  ProjectDocument& doc_;
  GraphView& view_;
  MessageService& messages_;
  std::array<Row, 4> rows_;
};

}  // namespace zw
