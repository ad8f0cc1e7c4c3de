#include "project/windows/new_project_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/dialog_buttons.h"

namespace zw {

namespace {

constexpr int kChildIndent = 20;

// A click on the parent box checks it unless it is checked; the grey state is only ever set
// by its children.
class ParentCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
};

}  // namespace

TForm8::TForm8(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form8"));
  setWindowTitle(QStringLiteral("Neues Projekt"));
  setModal(true);

  auto* group = new QGroupBox(QStringLiteral("Welche Elemente möchten Sie beibehalten?"), this);
  group->setObjectName(QStringLiteral("GroupBox_Keep"));
  auto* boxes = new QVBoxLayout(group);

  view_ = AddBox("CheckBox_View", "&Anzeigeeigenschaften");
  constants_ = AddBox("CheckBox_Constants", "&Konstanten");
  functions_ = AddBox("CheckBox_Functions", "&Funktionen");
  valueTable_ = new ParentCheckBox(QStringLiteral("Werte&tabelle:"), this);
  valueTable_->setObjectName(QStringLiteral("CheckBox_ValueTable"));
  valueTable_->setTristate(true);
  expressions_ = AddBox("CheckBox_ValueTableExpressions", "Aus&drücke");
  xValues_ = AddBox("CheckBox_ValueTableXValues", "&x-Werte");
  animations_ = AddBox("CheckBox_Animations", "A&nimationen");
  comments_ = AddBox("CheckBox_Comments", "K&ommentare");

  for (QCheckBox* box : {view_, constants_, functions_, valueTable_}) boxes->addWidget(box);
  for (QCheckBox* child : {expressions_, xValues_}) {
    auto* row = new QHBoxLayout;
    row->addSpacing(kChildIndent);
    row->addWidget(child);
    boxes->addLayout(row);
  }
  boxes->addWidget(animations_);
  boxes->addWidget(comments_);

  for (QCheckBox* box : {view_, constants_, functions_})
    connect(box, &QCheckBox::clicked, this, &TForm8::CheckBox_KeepClick);
  connect(valueTable_, &QCheckBox::stateChanged, this, &TForm8::CheckBox_ValueTableClick);
  for (QCheckBox* child : {expressions_, xValues_})
    connect(child, &QCheckBox::toggled, this, &TForm8::CheckBox_ValueTableChildClick);

  const DialogButtons buttons = AddOkCancelButtons(this);
  ok_ = buttons.Ok;
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QCheckBox* TForm8::AddBox(const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), this);
  box->setObjectName(QString::fromUtf8(name));
  return box;
}

void TForm8::showEvent(QShowEvent* event) {
  for (QCheckBox* box : {view_, constants_, functions_, animations_, comments_})
    box->setChecked(false);
  valueTable_->setCheckState(Qt::Unchecked);  // clears both children
  CheckBox_KeepClick();
  QDialog::showEvent(event);
}

void TForm8::CheckBox_KeepClick() {
  ok_->setEnabled(!(view_->isChecked() && constants_->isChecked() && functions_->isChecked()));
}

void TForm8::CheckBox_ValueTableClick() {
  const Qt::CheckState state = valueTable_->checkState();
  if (state == Qt::PartiallyChecked) return;
  settingChildren_ = true;
  expressions_->setChecked(state == Qt::Checked);
  xValues_->setChecked(state == Qt::Checked);
  settingChildren_ = false;
}

void TForm8::CheckBox_ValueTableChildClick() {
  if (settingChildren_) return;
  const int checked = int{expressions_->isChecked()} + int{xValues_->isChecked()};
  valueTable_->setCheckState(checked == 2   ? Qt::Checked
                             : checked == 1 ? Qt::PartiallyChecked
                                            : Qt::Unchecked);
}

NewProjectChoices TForm8::Choices() const {
  NewProjectChoices keep;
  keep.View = view_->isChecked();
  keep.Constants = constants_->isChecked();
  keep.Functions = functions_->isChecked();
  keep.Expressions = expressions_->isChecked();
  keep.XValues = xValues_->isChecked();
  keep.Animations = animations_->isChecked();
  keep.Comments = comments_->isChecked();
  return keep;
}

}  // namespace zw
