#pragma once
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "document/project_document.h"
#include "platform/message_service.h"
#include "tools/value_table.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;

namespace zw {

class FunctionLibraries;
class Printer;
class TForm14;
class ValueGridModel;

// TForm12, "Wertetabelle": the grid of expressions over x values, the fields that add to it,
// export, printing and point markers from cells. A tool window that stays on top; closing
// hides it. It shows the document's value table and keeps none of its own.
class TForm12 : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 704;
  static constexpr int kHeight = 368;
  static constexpr int kGridHeight = 225;
  static constexpr int kFoldedHeight = 239;

  TForm12(ProjectDocument& doc, const FunctionLibraries* libraries, MessageService& messages,
          QWidget* parent = nullptr);
  ~TForm12() override;

  // Recomputes every value cell; the grid shows the document's table anew.
  void FillValueTable();
  // Shown exactly when the document says the table is open (after a project was loaded).
  void ShowDocument();

  // The input dialog "Änderung des Ausdrucks"; nullopt when cancelled. Tests replace it.
  std::function<std::optional<std::string>(const std::string& current)> AskExpression;
  // The main window's caption, the start of the print job's title.
  std::function<std::string()> MainCaption;
  // The printer the table is printed on, after the printer dialog (tests replace it).
  std::function<Printer*()> ChoosePrinter;

  ValueTable& Table() { return table_; }
  QTableView* Grid() const { return grid_; }
  TForm14& ExportDialog() const { return *export_; }
  QMenu* ContextMenu() const { return contextMenu_; }

  // Handlers, named after their controls.
  void Button_AddExpressionClick();
  void Button_AddXValueClick();
  // byEnter: started by Enter in "Schritt&weite:", which clears the three fields afterwards.
  void Button_AddXValuesClick(bool byEnter = false);
  void Button_UpDownClick();
  void Button_ExportClick();
  void Button_PrintClick();
  // The context menu for the cell at model row and column (row = index into XValues;
  // -1 / -1 for no cell): enables and names its items, as when it opens there.
  void PopupMenuFor(int row, int column);
  void MenuItem_DelColClick();
  void MenuItem_DelRowClick();
  void MenuItem_PointClick();
  // A left click on the head of a column (0 = x).
  void HeadClick(int column);
  // The context menu of the current cell, below it: the menu key and Shift+F10.
  void PopupAtCurrentCell();
  // The header reports a column dragged from one visual position to another.
  void ColumnMoved(int oldVisual, int newVisual);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildGrid();
  QWidget* BuildLowerPart();
  void ShowMessage(const std::optional<TableMessage>& message);

  ProjectDocument& doc_;
  MessageService& messages_;
  ValueTable table_;
  ValueGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QPushButton* upDown_ = nullptr;
  QWidget* lowerPart_ = nullptr;
  QComboBox* expression_ = nullptr;
  QLineEdit* oneXValue_ = nullptr;
  QLineEdit* xFrom_ = nullptr;
  QLineEdit* xTo_ = nullptr;
  QLineEdit* xIncrement_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  QAction* delCol_ = nullptr;
  QAction* delRow_ = nullptr;
  QAction* point_ = nullptr;
  QAction* editExpression_ = nullptr;  // the keyboard's way to a column head's click
  int popupRow_ = -1;
  int popupColumn_ = -1;
  bool folded_ = false;
  TForm14* export_ = nullptr;
  ChangeSubscription refill_;  // terms and constants its cells are computed from
};

}  // namespace zw
