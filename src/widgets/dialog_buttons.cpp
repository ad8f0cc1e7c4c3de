#include "widgets/dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace zw {

DialogButtons AddOkCancelButtons(QDialog* dialog) {
  DialogButtons buttons;
  buttons.Ok = new QPushButton(QStringLiteral("&OK"), dialog);
  buttons.Ok->setObjectName(QStringLiteral("Button_OK"));
  buttons.Ok->setDefault(true);
  buttons.Cancel = new QPushButton(QStringLiteral("Ab&brechen"), dialog);
  buttons.Cancel->setObjectName(QStringLiteral("Button_Cancel"));
  QObject::connect(buttons.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  buttons.Row = new QHBoxLayout;
  buttons.Row->addStretch();
  buttons.Row->addWidget(buttons.Ok);
  buttons.Row->addWidget(buttons.Cancel);
  return buttons;
}

}  // namespace zw
