#include "view/windows/examine_expressions_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/dialog_buttons.h"

namespace zw {

TForm13::TForm13(ProjectDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  setObjectName(QStringLiteral("Form13"));
  setWindowTitle(QStringLiteral("Ausdrücke untersuchen"));
  setModal(true);

  expression1_ = new QLineEdit(this);
  expression1_->setObjectName(QStringLiteral("Edit_Expression1"));
  expression2_ = new QLineEdit(this);
  expression2_->setObjectName(QStringLiteral("Edit_Expression2"));
  auto* label1 = new QLabel(
      QStringLiteral("Der &Wert des folgenden Ausdrucks an der aktuellen Stelle wird in der "
                     "Statusleiste angezeigt:"),
      this);
  label1->setBuddy(expression1_);
  auto* label2 = new QLabel(
      QStringLiteral("Bei gedrückter Strg-Taste &folgt der Mauszeiger dem Graphen des "
                     "folgenden Ausdrucks:"),
      this);
  label2->setBuddy(expression2_);

  const DialogButtons buttons = AddOkCancelButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &TForm13::Button_OKClick);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1);
  layout->addWidget(expression1_);
  layout->addSpacing(8);
  layout->addWidget(label2);
  layout->addWidget(expression2_);
  layout->addSpacing(8);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm13::showEvent(QShowEvent* event) {
  expression1_->setText(QString::fromStdString(doc_.ValueExpression));
  expression2_->setText(QString::fromStdString(doc_.FollowExpression));
  QDialog::showEvent(event);
}

void TForm13::Button_OKClick() {
  doc_.ValueExpression = expression1_->text().toStdString();
  doc_.FollowExpression = expression2_->text().toStdString();
  doc_.Report({ChangeKind::Expressions});
  accept();
}

}  // namespace zw
