#include "animation/windows/animation_editor_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "animation/animation_list.h"
#include "animation/animation_steps.h"
#include "widgets/dialog_buttons.h"
#include "widgets/field_leave_filter.h"
#include "widgets/stored_value_edit.h"
#include "document/numbers.h"
#include "document/value_limits.h"
#include "platform/message_service.h"
#include "platform/qt/accessible_names.h"

namespace zw {

namespace {

QSpinBox* TimeSpin(QWidget* parent, const char* name) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromUtf8(name));
  spin->setRange(0, static_cast<int>(kMaxStepTimeMs));
  spin->setSingleStep(500);
  return spin;
}

template <typename Field = QLineEdit>
Field* ValueField(QWidget* parent, const char* name) {
  auto* field = new Field(parent);
  field->setObjectName(QString::fromUtf8(name));
  return field;
}

QString Number(Real v) { return QString::fromStdString(FormatGeneral(v)); }

}  // namespace

TForm22::TForm22(ProjectDocument& doc, GraphView& view, MessageService& messages,
                 QWidget* parent)
    : QDialog(parent), doc_(doc), view_(view), messages_(messages) {
  setObjectName(QStringLiteral("Form22"));
  setWindowTitle(QStringLiteral("Animation"));
  setModal(true);
  BuildControls();
}

void TForm22::BuildControls() {
  name_ = ValueField(this, "Edit_Caption");
  resolution_ = new QSpinBox(this);
  resolution_->setObjectName(QStringLiteral("SpinEdit_Resolution"));
  resolution_->setRange(limits::kMinResolution, limits::kMaxResolution);
  resolution_->setSingleStep(10);
  delOldGraphs_ = new QCheckBox(
      QStringLiteral("&Graphen des vorangegangenen Animationsschritts stets löschen"), this);
  delOldGraphs_->setObjectName(QStringLiteral("CheckBox_DelOldGraphs"));

  steps_ = new QTreeWidget(this);
  steps_->setObjectName(QStringLiteral("ListView_Steps"));
  steps_->setRootIsDecorated(false);
  NameControl(steps_, QStringLiteral("Schritte der Animation"));
  steps_->setSelectionMode(QAbstractItemView::SingleSelection);
  steps_->setSelectionBehavior(QAbstractItemView::SelectRows);
  steps_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  steps_->setHeaderLabels({QStringLiteral("Startzeit"), QStringLiteral("Parameter"),
                           QStringLiteral("Startwert"), QStringLiteral("Schrittweite"),
                           QStringLiteral("Endwert"), QStringLiteral("Endzeit")});
  steps_->setMinimumSize(460, 150);
  steps_->header()->setSectionResizeMode(QHeaderView::Stretch);
  connect(steps_, &QTreeWidget::itemSelectionChanged, this, &TForm22::ListView_StepsSelectItem);

  startTime_ = TimeSpin(this, "SpinEdit_StartTime");
  parameter_ = new QComboBox(this);
  parameter_->setObjectName(QStringLiteral("ComboBox_Parameter"));
  for (int c = 0; c < 25; ++c)
    parameter_->addItem(QString(QChar(ParameterLetter(ConstantOfParameterIndex(c)))));
  connect(parameter_, &QComboBox::activated, this, &TForm22::ComboBox_ParameterChange);
  startValue_ = ValueField<StoredValueEdit>(this, "Edit_StartValue");
  increment_ = ValueField<StoredValueEdit>(this, "Edit_Increment");
  endValue_ = ValueField<StoredValueEdit>(this, "Edit_EndValue");
  endTime_ = TimeSpin(this, "SpinEdit_EndTime");

  new FieldLeaveFilter(resolution_, [this] { SpinEdit_ResolutionExit(); });
  new FieldLeaveFilter(startTime_, [this] { SpinEdit_StartTimeExit(); });
  new FieldLeaveFilter(startValue_, [this] { Edit_StartValueExit(); });
  new FieldLeaveFilter(increment_, [this] { Edit_IncrementExit(); });
  new FieldLeaveFilter(endValue_, [this] { Edit_EndValueExit(); });
  new FieldLeaveFilter(endTime_, [this] { SpinEdit_EndTimeExit(); });

  auto button = [this](const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* add = button("&Hinzufügen", "Button_Add");
  change_ = button("Ä&ndern", "Button_Change");
  delSel_ = button("Markierung &löschen", "Button_DelSel");
  QPushButton* delAll = button("All&es löschen", "Button_DelAll");
  connect(add, &QPushButton::clicked, this, [this] { Button_AddClick(false); });
  connect(change_, &QPushButton::clicked, this, [this] { Button_AddClick(true); });
  connect(delSel_, &QPushButton::clicked, this, &TForm22::Button_DelSelClick);
  connect(delAll, &QPushButton::clicked, this, &TForm22::Button_DelAllClick);

  auto* top = new QFormLayout;
  auto labelled = [&](QFormLayout* form, const char* text, QWidget* field) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setBuddy(field);
    form->addRow(label, field);
  };
  labelled(top, "&Name:", name_);
  labelled(top, "Timer-&Auflösung *:", resolution_);
  auto* stepsLabel = new QLabel(QStringLiteral("Animations&schritte *:"), this);
  stepsLabel->setBuddy(steps_);

  auto* fields = new QFormLayout;
  labelled(fields, "&1 Startzeit *:", startTime_);
  labelled(fields, "&2 Parameter:", parameter_);
  labelled(fields, "&3 Startwert:", startValue_);
  labelled(fields, "&4 Schrittweite:", increment_);
  labelled(fields, "&5 Endwert:", endValue_);
  labelled(fields, "&6 Endzeit *:", endTime_);
  auto* stepButtons = new QVBoxLayout;
  for (QPushButton* b : {add, change_, delSel_, delAll}) stepButtons->addWidget(b);
  stepButtons->addStretch();
  auto* stepRow = new QHBoxLayout;
  stepRow->addLayout(fields, 1);
  stepRow->addLayout(stepButtons);

  const DialogButtons buttons = AddOkCancelButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &TForm22::Button_OKClick);
  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  status->showMessage(QStringLiteral("* Alle Zeitangaben in ms."));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(delOldGraphs_);
  layout->addWidget(stepsLabel);
  layout->addWidget(steps_);
  layout->addLayout(stepRow);
  layout->addLayout(buttons.Row);
  layout->addWidget(status);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

TForm22::~TForm22() { FieldLeaveFilter::RemoveFrom(this); }

int TForm22::Edit(int tag) {
  Open(tag);
  // The fixed size is known once the layout has run; before the first show it has not.
  adjustSize();
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  exec();
  return tag_;
}

void TForm22::Open(int tag) {
  tag_ = tag;
  workingSteps_.clear();
  if (tag < 0 || static_cast<std::size_t>(tag) >= doc_.Animations.size()) {
    tag_ = -1;
    name_->clear();
    resolution_->setValue(25);
    delOldGraphs_->setChecked(true);
  } else {
    const TAnimation& a = doc_.Animations[tag];
    name_->setText(QString::fromStdString(a.Name));
    resolution_->setValue(a.Resolution);
    delOldGraphs_->setChecked(a.DelOldGraphs);
    workingSteps_ = a.Steps;
  }
  RefillTable(-1);
  ListView_StepsSelectItem();
  stepsChanged_ = false;
  name_->setFocus();
}

std::int32_t TForm22::Resolution() const { return resolution_->value(); }

int TForm22::SelectedStep() const {
  const QList<QTreeWidgetItem*> selected = steps_->selectedItems();
  if (selected.isEmpty()) return -1;
  return steps_->indexOfTopLevelItem(selected.first());
}

void TForm22::RefillTable(int select) {
  const QSignalBlocker block(steps_);
  steps_->clear();
  const std::int32_t r = Resolution();
  for (const AnimationStep& s : workingSteps_) {
    auto* item = new QTreeWidgetItem(steps_);
    item->setText(0, QString::number(static_cast<std::int64_t>(s.StartFrame) * r));
    item->setText(1, QString(QChar(ParameterLetter(s.Parameter))));
    item->setText(2, Number(s.StartValue));
    item->setText(3, Number(s.Increment));
    item->setText(4, Number(s.EndValue));
    item->setText(5, QString::fromStdString(StepTimeText(EndTimeMs(s, r))));
  }
  if (select >= 0 && select < steps_->topLevelItemCount())
    steps_->topLevelItem(select)->setSelected(true);
}

void TForm22::ShowFields() {
  startTime_->setValue(static_cast<int>(editor_.StartTimeShown()));
  parameter_->setCurrentIndex(static_cast<int>(editor_.EditValues[kParameter]));
  startValue_->ShowValue(editor_.EditValues[kStartValue]);
  increment_->ShowValue(editor_.EditValues[kIncrement]);
  endValue_->ShowValue(editor_.EditValues[kEndValue]);
  endTime_->setValue(static_cast<int>(editor_.EndTimeShown()));
}

void TForm22::ListView_StepsSelectItem() {
  const int selected = SelectedStep();
  change_->setEnabled(selected >= 0);
  delSel_->setEnabled(selected >= 0);
  editor_.Load(selected >= 0 ? &workingSteps_[selected] : nullptr, Resolution());
  ShowFields();
}

std::optional<Real> TForm22::ValueOf(const StoredValueEdit* field) const {
  return field->Value(view_.Environment(), doc_.Constants);
}

void TForm22::SpinEdit_ResolutionExit() {
  resolution_->interpretText();
  const int selected = SelectedStep();
  RefillTable(selected);
  if (selected >= 0) ListView_StepsSelectItem();
}

void TForm22::SpinEdit_StartTimeExit() {
  startTime_->interpretText();
  editor_.StartTimeExit(startTime_->value(), Resolution());
  ShowFields();
}

void TForm22::ComboBox_ParameterChange() { editor_.ParameterExit(parameter_->currentIndex()); }

void TForm22::Edit_StartValueExit() {
  editor_.StartValueExit(ValueOf(startValue_), Resolution());
  ShowFields();
}

void TForm22::Edit_IncrementExit() {
  editor_.IncrementExit(ValueOf(increment_), Resolution());
  ShowFields();
}

void TForm22::Edit_EndValueExit() {
  editor_.EndValueExit(ValueOf(endValue_), Resolution());
  ShowFields();
}

void TForm22::SpinEdit_EndTimeExit() {
  endTime_->interpretText();
  editor_.EndTimeExit(endTime_->value(), Resolution());
  ShowFields();
}

void TForm22::Button_AddClick(bool change) {
  const int selected = SelectedStep();
  if (change && selected < 0) return;
  startTime_->interpretText();
  const StepEditor::TextValidity texts{ValueOf(startValue_).has_value(),
                                       ValueOf(increment_).has_value(),
                                       ValueOf(endValue_).has_value()};
  std::string message;
  const std::optional<AnimationStep> step =
      editor_.MakeStep(workingSteps_, change ? selected : -1, startTime_->value(), Resolution(),
                       texts, message);
  if (!step) {
    messages_.Warning(message, kInvalidInputCaption);
    return;
  }
  increment_->ShowValue(editor_.EditValues[kIncrement]);
  if (change) workingSteps_[selected] = *step;
  else workingSteps_.push_back(*step);
  SortSteps(workingSteps_);
  RefillTable(-1);
  change_->setEnabled(false);
  delSel_->setEnabled(false);
  stepsChanged_ = true;
}

void TForm22::Button_DelSelClick() {
  const int selected = SelectedStep();
  if (selected < 0) return;
  workingSteps_.erase(workingSteps_.begin() + selected);
  RefillTable(-1);
  ListView_StepsSelectItem();
  stepsChanged_ = true;
}

void TForm22::Button_DelAllClick() {
  workingSteps_.clear();
  RefillTable(-1);
  change_->setEnabled(false);
  delSel_->setEnabled(false);
  stepsChanged_ = true;
}

void TForm22::Button_OKClick() {
  const std::string name = name_->text().toStdString();
  std::string message;
  if (name.empty()) {
    message = "Geben Sie einen Namen für die Animation ein.";
  } else if (workingSteps_.empty()) {
    message = "Definieren Sie die Schritte, aus denen die Animation besteht.";
  } else {
    for (std::size_t i = 0; i < doc_.Animations.size(); ++i)
      if (static_cast<int>(i) != tag_ && doc_.Animations[i].Name == name)
        message = "Eine Animation mit dem Namen \"" + name +
                  "\" ist bereits vorhanden. Geben Sie einen anderen Namen ein.";
  }
  if (!message.empty()) {
    messages_.Warning(message, kInvalidInputCaption);
    return;
  }
  if (tag_ < 0) {
    doc_.Animations.emplace_back();
    tag_ = static_cast<int>(doc_.Animations.size()) - 1;
  } else {
    RenameAnimationComment(doc_, doc_.Animations[tag_].Name, name);
  }
  TAnimation& a = doc_.Animations[tag_];
  a.Name = name;
  a.Resolution = Resolution();
  a.DelOldGraphs = delOldGraphs_->isChecked();
  if (stepsChanged_) {
    a.Steps = workingSteps_;
    ProjectDocument::DiscardFrames(a);
  }
  tag_ = SortAnimations(doc_.Animations, tag_);
  doc_.Report({ChangeKind::Animations});
  accept();
}

}  // namespace zw
