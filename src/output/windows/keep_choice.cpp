#include "output/windows/keep_choice.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zw {

KeepChoice AddKeepChoice(QWidget* parent) {
  KeepChoice choice;
  choice.Box = new QGroupBox(
      QString::fromUtf8("Welche Anzeigeeigenschaft soll beibehalten werden?"), parent);
  choice.Box->setObjectName(QStringLiteral("RadioGroup_Keep"));
  choice.AxisRatio =
      new QRadioButton(QString::fromUtf8("&Verhältnis der Achsenmaßstäbe"), choice.Box);
  choice.AxisRatio->setObjectName(QStringLiteral("RadioButton_KeepAxisRatio"));
  choice.Region = new QRadioButton(QStringLiteral("Dargestellter &Bereich"), choice.Box);
  choice.Region->setObjectName(QStringLiteral("RadioButton_KeepRegion"));
  auto* layout = new QVBoxLayout(choice.Box);
  layout->addWidget(choice.AxisRatio);
  layout->addWidget(choice.Region);
  return choice;
}

void KeepChoice::Clear() {
  for (QRadioButton* button : {AxisRatio, Region}) {
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
  }
}

}  // namespace zw
