#include "output/windows/export_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "widgets/dialog_buttons.h"
#include "output/windows/keep_choice.h"
#include "output/qt/picture_file.h"
#include "persistence/file_error.h"
#include "project/project_commands.h"
#include "platform/message_service.h"

namespace zw {

namespace {

std::optional<std::string> ChoosePicturePath(QWidget* parent, const QString& filter,
                                             const QString& extension) {
  QFileDialog dialog(parent);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(extension);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

QSpinBox* SpinEdit(QWidget* parent, const char* name, int low, int high) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(low, high);
  return spin;
}

QLabel* Label(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  if (buddy) label->setBuddy(buddy);
  return label;
}

}  // namespace

TForm9::TForm9(GraphView& view, MessageService& messages, QWidget* parent)
    : QDialog(parent), view_(view), messages_(messages) {
  setObjectName(QStringLiteral("TForm9"));
  setWindowTitle(QStringLiteral("Schaubild exportieren"));
  AskFileName = [this](const QString& filter, const QString& extension) {
    return ChoosePicturePath(this, filter, extension);
  };

  auto* formatBox = new QGroupBox(QStringLiteral("Ausgabe&format"), this);
  formatBox->setObjectName(QStringLiteral("GroupBox1"));
  format_ = new QComboBox(formatBox);
  format_->setObjectName(QStringLiteral("ComboBox_Format"));
  for (const ExportFormatEntry& entry : kExportFormats) format_->addItem(QString::fromUtf8(entry.Item));
  quality_ = SpinEdit(formatBox, "SpinEdit_Quality", 1, 100);
  qualityLabel1_ = Label(formatBox, "Label_Quality1", "Bild&qualität und -größe:", quality_);
  qualityLabel2_ = Label(formatBox, "Label_Quality2", "%", nullptr);
  auto* formatLayout = new QGridLayout(formatBox);
  formatLayout->addWidget(format_, 0, 0, 1, 3);
  formatLayout->addWidget(qualityLabel1_, 1, 0);
  formatLayout->addWidget(quality_, 1, 1);
  formatLayout->addWidget(qualityLabel2_, 1, 2);

  auto* sizeBox = new QGroupBox(QStringLiteral("Größe (Pixel)"), this);
  sizeBox->setObjectName(QStringLiteral("GroupBox2"));
  width_ = SpinEdit(sizeBox, "SpinEdit_Width", kExportMinSize, kExportMaxWidth);
  height_ = SpinEdit(sizeBox, "SpinEdit_Height", kExportMinSize, kExportMaxHeight);
  keepRatio_ = new QCheckBox(QStringLiteral("Verhältnis beibehalten"), sizeBox);
  keepRatio_->setObjectName(QStringLiteral("CheckBox_KeepRatio"));
  keepRatio_->setChecked(true);
  auto* sizeLayout = new QGridLayout(sizeBox);
  sizeLayout->addWidget(Label(sizeBox, "Label1", "&Breite:", width_), 0, 0);
  sizeLayout->addWidget(width_, 0, 1);
  sizeLayout->addWidget(Label(sizeBox, "Label2", "&Höhe:", height_), 1, 0);
  sizeLayout->addWidget(height_, 1, 1);
  sizeLayout->addWidget(keepRatio_, 2, 0, 1, 2);

  keep_ = AddKeepChoice(this);

  DialogButtons buttons = AddOkCancelButtons(this);
  buttons.Cancel->setText(QStringLiteral("&Abbrechen"));
  connect(buttons.Ok, &QPushButton::clicked, this, &TForm9::Button_OKClick);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(formatBox);
  top->addWidget(sizeBox);
  layout->addLayout(top);
  layout->addWidget(keep_.Box);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(format_, &QComboBox::currentIndexChanged, this, &TForm9::ComboBox_FormatChange);
  connect(width_, &QSpinBox::editingFinished, this, &TForm9::SpinEdit_WidthExit);
  connect(height_, &QSpinBox::editingFinished, this, &TForm9::SpinEdit_HeightExit);
}

void TForm9::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TForm9::FormShow() {
  format_->setCurrentIndex(-1);
  ComboBox_FormatChange();
  quality_->setValue(80);
  const SurfaceSize surface = view_.Surface();
  remembered_ = ClampedExportSize(surface.Width, surface.Height);
  width_->setValue(remembered_.Width);
  height_->setValue(remembered_.Height);
  keep_.Clear();
}

void TForm9::ComboBox_FormatChange() {
  const bool jpeg = format_->currentIndex() == kJpegFormatIndex;
  qualityLabel1_->setEnabled(jpeg);
  quality_->setEnabled(jpeg);
  qualityLabel2_->setEnabled(jpeg);
}

void TForm9::SpinEdit_WidthExit() {
  if (!keepRatio_->isChecked()) return;
  height_->setValue(KeptRatioHeight(width_->value(), remembered_));
  remembered_ = {width_->value(), height_->value()};
}

void TForm9::SpinEdit_HeightExit() {
  if (!keepRatio_->isChecked()) return;
  width_->setValue(KeptRatioWidth(height_->value(), remembered_));
  remembered_ = {width_->value(), height_->value()};
}

std::optional<ExportKeep> TForm9::ChosenKeep() const {
  if (keep_.AxisRatio->isChecked()) return ExportKeep::AxisRatio;
  if (keep_.Region->isChecked()) return ExportKeep::Region;
  return std::nullopt;
}

void TForm9::Button_OKClick() {
  const int index = format_->currentIndex();
  if (index < 0) {
    messages_.Warning(kChooseFormatText, kInvalidInputCaption);
    return;
  }
  const std::optional<ExportKeep> keep = ChosenKeep();
  if (!keep) {
    messages_.Warning(kChooseKeepText, kInvalidInputCaption);
    return;
  }
  const ExportFormatEntry& entry = kExportFormats[index];
  const std::optional<std::string> path =
      AskFileName(QString::fromUtf8(entry.Filter), QString::fromLatin1(entry.Extension));
  if (!path) return;
  if (Export(*path, entry.Format, *keep)) accept();
}

bool TForm9::Export(const std::string& path, PictureFormat format, ExportKeep keep) {
  const ProjectDocument& doc = view_.Document();
  RenderRequest request =
      ExportRenderRequest(doc.View, view_.Surface(), width_->value(), height_->value(), keep);
  request.FontName = view_.FontName();
  request.FontHeight = view_.FontHeight();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    WritePictureFile(path, PictureOptions{format, quality_->value()}, request, doc,
                     view_.Environment());
  } catch (const FileError& error) {
    QApplication::restoreOverrideCursor();
    messages_.Warning(error.what(), kApplicationTitle);
    return false;
  }
  QApplication::restoreOverrideCursor();
  return true;
}

}  // namespace zw
