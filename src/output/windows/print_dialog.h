#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "document/real.h"
#include "output/windows/keep_choice.h"
#include "output/print_page.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zw {

class Printer;

// TForm10, "Drucken": the graph printed on one page at the chosen scale, with the equation
// list and the file name.
class TForm10 : public QDialog {
  Q_OBJECT

 public:
  TForm10(GraphView& view, Printer& printer, MessageService& messages, QWidget* parent = nullptr);

  // The platform's printer dialog; false when cancelled. Tests replace it.
  std::function<bool()> ChoosePrinter;
  // The print job's title: the main window's caption.
  std::function<std::string()> JobTitle;

  Real xUnitSize() const { return xUnit_; }
  Real yUnitSize() const { return yUnit_; }
  PrintChoices Choices() const;

  // Handlers, named after their controls and events.
  void FormShow();
  void RadioGroup_KeepClick();
  void CheckBox_SetUnitSizeClick();
  void Edit_xUnitSizeExit();
  void Edit_yUnitSizeExit();
  void Button_OptionsClick();
  void Button_PrintClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The unit-size rule of one edit; the other edit follows the view's ratio.
  void UnitSizeExit(bool xEdit);
  void ShowPrinterName();
  void ShowUnitSizes();

  GraphView& view_;
  Printer& printer_;
  MessageService& messages_;
  Real xUnit_ = 10;
  Real yUnit_ = 10;
  KeepChoice keep_;
  QCheckBox* setUnitSize_ = nullptr;
  QLabel* xLabel_ = nullptr;
  QLineEdit* xEdit_ = nullptr;
  QLabel* yLabel_ = nullptr;
  QLineEdit* yEdit_ = nullptr;
  QCheckBox* equations_ = nullptr;
  QCheckBox* fileName_ = nullptr;
  QLineEdit* printerName_ = nullptr;
  QPushButton* print_ = nullptr;
};

}  // namespace zw
