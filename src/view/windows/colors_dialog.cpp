#include "view/windows/colors_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/color_swatch.h"
#include "widgets/dialog_buttons.h"

namespace zw {

namespace {

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;

}  // namespace

TForm6::TForm6(ProjectDocument& doc, GraphView& view, ColorChoice& colors, QWidget* parent)
    : QDialog(parent), doc_(doc), view_(view), colors_(colors) {
  setObjectName(QStringLiteral("Form6"));
  setWindowTitle(QStringLiteral("Farbeinstellungen"));
  setModal(true);

  auto* grid = new QGridLayout;
  const char* labels[3] = {"Hintergrundfarbe:", "Achsenfarbe:", "Gitternetzfarbe:"};
  const char* buttons[3] = {"Ä&ndern", "Än&dern", "Än&dern"};
  for (int i = 0; i < 3; ++i) {
    const int tag = i + 1;
    auto* label = new QLabel(QString::fromUtf8(labels[i]), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* swatch = new ColorSwatch(this);
    swatch->setObjectName(QStringLiteral("Shape") + QString::number(tag));
    swatch->setFixedSize(41, 21);
    auto* button = new QPushButton(QString::fromUtf8(buttons[i]), this);
    button->setObjectName(QStringLiteral("Button_ChangeColor") + QString::number(tag));
    button->setProperty("tag", tag);
    connect(button, &QPushButton::clicked, this, [this, tag] { Button_ChangeColorClick(tag); });
    grid->addWidget(label, i, 0);
    grid->addWidget(swatch, i, 1);
    grid->addWidget(button, i, 2);
    swatches_[static_cast<std::size_t>(i)] = swatch;
  }
  const DialogButtons okCancel = AddOkCancelButtons(this);
  connect(okCancel.Ok, &QPushButton::clicked, this, &TForm6::Button_OKClick);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(okCancel.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm6::showEvent(QShowEvent* event) {
  const ViewSettings& v = doc_.View;
  swatches_[0]->SetColor(v.BackgroundColor);
  swatches_[1]->SetColor(v.AxisColor);
  swatches_[2]->SetColor(v.GridColor);
  QDialog::showEvent(event);
}

void TForm6::Button_ChangeColorClick(int tag) {
  if (tag < 1 || tag > 3) return;
  ChooseSwatchColor(colors_, *swatches_[static_cast<std::size_t>(tag - 1)], this);
}

void TForm6::Button_OKClick() {
  ViewSettings& v = doc_.View;
  v.BackgroundColor = swatches_[0]->Color();
  // Function a keeps showing on a black or white background.
  Color& first = doc_.Functions[0].Color;
  if (v.BackgroundColor == kBlack && first == kBlack)
    first = kWhite;
  else if (v.BackgroundColor == kWhite && first == kWhite)
    first = kBlack;
  v.AxisColor = swatches_[1]->Color();
  v.GridColor = swatches_[2]->Color();
  doc_.Report({ChangeKind::Colors});
  accept();
}

}  // namespace zw
