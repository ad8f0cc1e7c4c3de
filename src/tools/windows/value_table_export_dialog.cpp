#include "tools/windows/value_table_export_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/dialog_buttons.h"
#include "persistence/file_error.h"
#include "platform/message_service.h"
#include "platform/qt/german_file_details.h"
#include "tools/value_table_export.h"

namespace zw {

namespace {

std::optional<std::string> AskSavePath(QWidget* parent, TForm14::Format format) {
  const bool text = format == TForm14::kText;
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(text ? QStringLiteral("Textdateien (*.txt)")
                            : QStringLiteral("Excel-Arbeitsblätter (*.xlsx)"));
  dialog.setDefaultSuffix(text ? QStringLiteral("txt") : QStringLiteral("xlsx"));
  UseGermanFileDetails(dialog, text ? QStringLiteral("txt") : QStringLiteral("xlsx"),
                       text ? QStringLiteral("Textdatei") : QStringLiteral("Excel-Arbeitsblatt"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

}  // namespace

TForm14::TForm14(const ValueTable& table, MessageService& messages, QWidget* parent)
    : QDialog(parent), table_(table), messages_(messages) {
  setObjectName(QStringLiteral("Form14"));
  setWindowTitle(QStringLiteral("Wertetabelle exportieren"));
  setModal(true);
  SavePath = [this](Format format) { return AskSavePath(this, format); };

  format_ = new QComboBox(this);
  format_->setObjectName(QStringLiteral("ComboBox_Format"));
  format_->addItems({QStringLiteral("Textdatei"), QStringLiteral("Excel-Arbeitsblatt")});
  auto* formatLabel = new QLabel(QStringLiteral("Ausgabe&format:"), this);
  formatLabel->setBuddy(format_);
  connect(format_, &QComboBox::currentIndexChanged, this, &TForm14::ComboBox_FormatChange);

  divChar_ = new QGroupBox(QStringLiteral("&Trennzeichen"), this);
  divChar_->setObjectName(QStringLiteral("GroupBox_DivChar"));
  divTab_ = new QRadioButton(QStringLiteral("&Tab-Zeichen"), divChar_);
  divTab_->setObjectName(QStringLiteral("RadioButton_DivTab"));
  divSpace_ = new QRadioButton(QStringLiteral("&Leerzeichen"), divChar_);
  divSpace_->setObjectName(QStringLiteral("RadioButton_DivSpace"));
  divThis_ = new QRadioButton(QStringLiteral("&Dieses Zeichen:"), divChar_);
  divThis_->setObjectName(QStringLiteral("RadioButton_DivThis"));
  divCharField_ = new QLineEdit(divChar_);
  divCharField_->setObjectName(QStringLiteral("Edit_DivChar"));
  divCharField_->setMaxLength(1);
  divCharField_->setFixedWidth(32);
  auto* thisRow = new QHBoxLayout;
  thisRow->addWidget(divThis_);
  thisRow->addWidget(divCharField_);
  thisRow->addStretch();
  auto* groupLayout = new QVBoxLayout(divChar_);
  groupLayout->addWidget(divTab_);
  groupLayout->addWidget(divSpace_);
  groupLayout->addLayout(thisRow);

  const DialogButtons buttons = AddOkCancelButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &TForm14::Button_OKClick);

  auto* layout = new QVBoxLayout(this);
  auto* formatRow = new QHBoxLayout;
  formatRow->addWidget(formatLabel);
  formatRow->addWidget(format_, 1);
  layout->addLayout(formatRow);
  layout->addWidget(divChar_);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm14::showEvent(QShowEvent* event) {
  format_->setCurrentIndex(-1);
  divChar_->setEnabled(false);
  divTab_->setChecked(true);
  divCharField_->clear();
  QDialog::showEvent(event);
}

void TForm14::ComboBox_FormatChange() { divChar_->setEnabled(format_->currentIndex() == kText); }

void TForm14::Button_OKClick() {
  const int index = format_->currentIndex();
  if (index < 0) {
    messages_.Warning("Wählen Sie das Ausgabeformat.", kInvalidInputCaption);
    return;
  }
  const auto format = static_cast<Format>(index);
  if (format == kText && divThis_->isChecked() && divCharField_->text().isEmpty()) {
    messages_.Warning("Geben Sie ein Trennzeichen ein.", kInvalidInputCaption);
    return;
  }
  const std::optional<std::string> path = SavePath(format);
  if (!path) return;
  try {
    if (format == kText) {
      const std::string separator = divTab_->isChecked()     ? std::string("\t")
                                    : divSpace_->isChecked() ? std::string(" ")
                                                             : divCharField_->text().toStdString();
      WriteValueTableText(*path, table_.Contents(), CellTexts(), separator);
    } else {
      WriteValueTableXlsx(*path, table_);
    }
  } catch (const FileError& error) {
    // The old file, if any, is untouched; the dialog stays open for another place.
    messages_.Warning(std::string("Die Datei konnte nicht erstellt werden. Möglicherweise wird "
                                  "sie von einem anderen Programm verwendet oder ist "
                                  "schreibgeschützt.\n\n") + error.what(),
                      "Erzeugen der Datei fehlgeschlagen");
    return;
  }
  accept();
}

}  // namespace zw
