#pragma once
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "platform/message_service.h"
#include "tools/value_table.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace zw {

// TForm14, "Wertetabelle exportieren": the value table as a text file or an .xlsx workbook.
class TForm14 : public QDialog {
  Q_OBJECT

 public:
  enum Format { kText = 0, kSpreadsheet = 1 };

  TForm14(const ValueTable& table, MessageService& messages, QWidget* parent = nullptr);

  // The save dialog for a format (it asks before overwriting); nullopt when cancelled.
  // Tests replace it.
  std::function<std::optional<std::string>(Format format)> SavePath;
  // The value texts as the grid shows them.
  std::function<const ValueTableTexts&()> CellTexts;

  void ComboBox_FormatChange();
  void Button_OKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const ValueTable& table_;
  MessageService& messages_;
  QComboBox* format_ = nullptr;
  QGroupBox* divChar_ = nullptr;
  QRadioButton* divTab_ = nullptr;
  QRadioButton* divSpace_ = nullptr;
  QRadioButton* divThis_ = nullptr;
  QLineEdit* divCharField_ = nullptr;
};

}  // namespace zw
