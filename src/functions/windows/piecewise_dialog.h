#pragma once
#include <QDialog>
#include <optional>
#include <vector>

#include "functions/piecewise_term.h"
#include "document/records.h"
#include "platform/message_service.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zw {

class GraphView;

// TForm19, "Funktion abschnittsweise definieren": builds a Sctn(x, ...) term from a list of
// boundaries and reads one back. It writes only into the term field it was given.
class TForm19 : public QDialog {
  Q_OBJECT

 public:
  TForm19(QLineEdit& term, const GraphView& view, const ConstantTable& constants,
          MessageService& messages, QWidget* parent);

  // Fills the dialog from the term field and shows it modally.
  void Open();
  // Empties everything, then reads the term field back when it is one Sctn call in x.
  void ShowTerm();
  const std::vector<PiecewiseRow>& Rows() const { return rows_; }

  // Handlers, named after their controls.
  void Button_AddClick();
  void Button_ChangeClick();
  void Button_RemoveClick();
  void ListView_SctnDefSelectItem();
  // Builds the term into the term field and closes; with no rows the term stays as it was.
  // A definition beyond that cannot stand as one argument is refused with a message.
  void Button_OKClick();

 private:
  // The row the fields describe, checked; nullopt after the message that refuses it.
  std::optional<PiecewiseRow> ReadRow();
  // Sorts the rows by their evaluated boundaries (those that do not evaluate last, equal ones
  // in the order they came) and shows them; the row that was at index `select` before the
  // sort is selected, none without it.
  void ShowRows(std::optional<std::size_t> select);
  int SelectedRow() const;

  QLineEdit& term_;
  const GraphView& view_;
  const ConstantTable& constants_;
  MessageService& messages_;
  std::vector<PiecewiseRow> rows_;

  QTreeWidget* list_ = nullptr;
  QLineEdit* boundary_ = nullptr;
  QComboBox* behavior_ = nullptr;
  QLineEdit* below_ = nullptr;
  QLineEdit* beyond_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* remove_ = nullptr;
};

}  // namespace zw
