#include "output/windows/print_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/numbers.h"
#include "output/windows/keep_choice.h"
#include "project/project_commands.h"
#include "document/value_limits.h"
#include "platform/qt/printer.h"

namespace zw {

namespace {

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* text) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QLabel* Label(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

TForm10::TForm10(GraphView& view, Printer& printer, MessageService& messages, QWidget* parent)
    : QDialog(parent), view_(view), printer_(printer), messages_(messages) {
  setObjectName(QStringLiteral("TForm10"));
  setWindowTitle(QStringLiteral("Drucken"));
  ChoosePrinter = [this] { return printer_.Choose(this, view_.Document().FileName); };
  JobTitle = [this] { return parentWidget() ? parentWidget()->windowTitle().toStdString()
                                            : std::string(kApplicationTitle); };

  keep_ = AddKeepChoice(this);

  auto* unitBox = new QGroupBox(this);
  unitBox->setObjectName(QStringLiteral("GroupBox_UnitSize"));
  setUnitSize_ = CheckBox(unitBox, "CheckBox_SetUnitSize", "&Echte Größe der Einheiten festlegen");
  xEdit_ = Edit(unitBox, "Edit_xUnitSize");
  yEdit_ = Edit(unitBox, "Edit_yUnitSize");
  xLabel_ = Label(unitBox, "Label_xUnitSize", "mm pro Einheit (&x):", xEdit_);
  yLabel_ = Label(unitBox, "Label_yUnitSize", "mm pro Einheit (&y):", yEdit_);
  auto* unitLayout = new QGridLayout(unitBox);
  unitLayout->addWidget(setUnitSize_, 0, 0, 1, 2);
  unitLayout->addWidget(xLabel_, 1, 0);
  unitLayout->addWidget(xEdit_, 1, 1);
  unitLayout->addWidget(yLabel_, 2, 0);
  unitLayout->addWidget(yEdit_, 2, 1);

  equations_ = CheckBox(this, "CheckBox_Equations", "Funktions&gleichungen angeben");
  fileName_ = CheckBox(this, "CheckBox_FileName", "Datei&namen angeben");

  printerName_ = Edit(this, "Edit_CurrentPrinter");
  printerName_->setReadOnly(true);
  auto* printerLabel = Label(this, "Label1", "Aktueller Drucker:", printerName_);
  auto* options = Button(this, "Button_Options", "Druck&optionen");
  print_ = Button(this, "Button_Print", "&Drucken");
  print_->setDefault(true);
  auto* cancel = Button(this, "Button_Cancel", "Ab&brechen");

  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(printerLabel);
  printerRow->addWidget(printerName_, 1);
  printerRow->addWidget(options);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(print_);
  buttonRow->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(keep_.Box);
  layout->addWidget(unitBox);
  layout->addWidget(equations_);
  layout->addWidget(fileName_);
  layout->addLayout(printerRow);
  layout->addLayout(buttonRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  printerName_->setMinimumWidth(220);

  connect(keep_.AxisRatio, &QRadioButton::toggled, this, &TForm10::RadioGroup_KeepClick);
  connect(keep_.Region, &QRadioButton::toggled, this, &TForm10::RadioGroup_KeepClick);
  connect(setUnitSize_, &QCheckBox::toggled, this, &TForm10::CheckBox_SetUnitSizeClick);
  connect(xEdit_, &QLineEdit::editingFinished, this, &TForm10::Edit_xUnitSizeExit);
  connect(yEdit_, &QLineEdit::editingFinished, this, &TForm10::Edit_yUnitSizeExit);
  connect(options, &QPushButton::clicked, this, &TForm10::Button_OptionsClick);
  connect(print_, &QPushButton::clicked, this, &TForm10::Button_PrintClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Enter in a unit-size edit applies the rule and is consumed (it does not print).
  xEdit_->installEventFilter(this);
  yEdit_->installEventFilter(this);
}

bool TForm10::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == xEdit_ || watched == yEdit_) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      UnitSizeExit(watched == xEdit_);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TForm10::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TForm10::FormShow() {
  keep_.Clear();
  setUnitSize_->setChecked(false);
  xEdit_->setText(QStringLiteral("10"));
  xEdit_->setModified(true);
  UnitSizeExit(true);
  equations_->setChecked(true);
  fileName_->setChecked(true);
  fileName_->setEnabled(!view_.Document().FileName.empty());
  ShowPrinterName();
  RadioGroup_KeepClick();
}

void TForm10::RadioGroup_KeepClick() {
  setUnitSize_->setEnabled(keep_.AxisRatio->isChecked());
  print_->setEnabled(keep_.AxisRatio->isChecked() || keep_.Region->isChecked());
  CheckBox_SetUnitSizeClick();
}

void TForm10::CheckBox_SetUnitSizeClick() {
  const bool on = setUnitSize_->isEnabled() && setUnitSize_->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(xLabel_), static_cast<QWidget*>(xEdit_),
                     static_cast<QWidget*>(yLabel_), static_cast<QWidget*>(yEdit_)})
    w->setEnabled(on);
}

void TForm10::Edit_xUnitSizeExit() { UnitSizeExit(true); }
void TForm10::Edit_yUnitSizeExit() { UnitSizeExit(false); }

void TForm10::UnitSizeExit(bool xEdit) {
  QLineEdit* edit = xEdit ? xEdit_ : yEdit_;
  // A text the user has not changed keeps the stored size exactly.
  if (edit->isModified()) {
    const ViewSettings& view = view_.Document().View;
    bool undefined = false;
    const Real v = Evaluate(view_.Environment(), edit->text().toStdString(), undefined,
                            view_.Document().Constants, 0);
    // 0 would divide by zero and a negative size would make the ticks run backwards for
    // ever: only a finite positive size, whose partner is one too, is taken.
    const Real other = xEdit ? v * view.yScale / view.xScale : v * view.xScale / view.yScale;
    if (!undefined && limits::PositiveFinite(v) && limits::PositiveFinite(other) &&
        limits::PositiveFinite(v * 10) && limits::PositiveFinite(other * 10)) {
      (xEdit ? xUnit_ : yUnit_) = v;
      (xEdit ? yUnit_ : xUnit_) = other;
    }
  }
  ShowUnitSizes();
}

void TForm10::ShowUnitSizes() {
  xEdit_->setText(QString::fromStdString(FormatGeneral(xUnit_)));
  yEdit_->setText(QString::fromStdString(FormatGeneral(yUnit_)));
}

void TForm10::ShowPrinterName() { printerName_->setText(QString::fromStdString(printer_.Name())); }

void TForm10::Button_OptionsClick() {
  ChoosePrinter();
  ShowPrinterName();
}

PrintChoices TForm10::Choices() const {
  PrintChoices choices;
  choices.Mode = keep_.Region->isChecked() ? PrintScaleMode::Region
                 : setUnitSize_->isChecked() ? PrintScaleMode::UnitSize
                                             : PrintScaleMode::AxisRatio;
  choices.xUnitMm = xUnit_;
  choices.yUnitMm = yUnit_;
  choices.Equations = equations_->isChecked();
  choices.FileName = fileName_->isEnabled() && fileName_->isChecked();
  return choices;
}

void TForm10::Button_PrintClick() {
  if (!print_->isEnabled()) return;
  // A unit size typed and not yet left counts as left.
  if (xEdit_->isModified()) UnitSizeExit(true);
  if (yEdit_->isModified()) UnitSizeExit(false);
  const PrintChoices choices = Choices();
  const ProjectDocument& doc = view_.Document();
  if (choices.Equations &&
      !PictureHeight(printer_.Metrics().Height, static_cast<int>(EquationSlots(doc).size()))) {
    messages_.Warning(kNoRoomForPictureText, kApplicationTitle);
    return;
  }
  PrintJob job(printer_, JobTitle());
  if (!job.Started()) {
    messages_.Warning(job.ErrorText(), kApplicationTitle);
    return;
  }
  const PageMetrics& metrics = job.Metrics();
  const PrintPageSize page{metrics.Width, metrics.Height, metrics.OffsetY};
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool drawn = DrawPrintPage(job.Page(), page, doc, view_.Environment(), view_.Surface(),
                                   choices, view_.FontName());
  QApplication::restoreOverrideCursor();
  if (!drawn) {
    job.Cancel();
    messages_.Warning(kNoRoomForPictureText, kApplicationTitle);
    return;
  }
  if (!job.Finish()) {
    messages_.Warning(job.ErrorText(), kApplicationTitle);
    return;
  }
  accept();
}

}  // namespace zw
