#include "view/windows/fineness_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "widgets/dialog_buttons.h"
#include "document/value_limits.h"
#include "platform/qt/accessible_names.h"

namespace zw {

TForm7::TForm7(ProjectDocument& doc, GraphView& view, QWidget* parent)
    : QDialog(parent), doc_(doc), view_(view) {
  setObjectName(QStringLiteral("Form7"));
  setWindowTitle(QStringLiteral("Feinheit"));
  setModal(true);

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("TrackBar_Value"));
  slider_->setRange(limits::kMinIntricacy, limits::kMaxIntricacy);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(10);
  slider_->setMinimumWidth(300);
  NameControl(slider_, QStringLiteral("Anteil der zu berechnenden Pixel"),
              QStringLiteral("Links grob und schnell, rechts fein und langsam"));
  value_ = new QLabel(this);
  value_->setObjectName(QStringLiteral("Label_Value"));
  value_->setAlignment(Qt::AlignCenter);
  connect(slider_, &QSlider::valueChanged, this, &TForm7::TrackBar_ValueChange);

  auto* ends = new QGridLayout;
  auto* left = new QLabel(QStringLiteral("grob\nschnell"), this);
  auto* right = new QLabel(QStringLiteral("fein\nlangsam"), this);
  right->setAlignment(Qt::AlignRight);
  ends->addWidget(left, 0, 0, Qt::AlignLeft);
  ends->addWidget(value_, 0, 1, Qt::AlignCenter);
  ends->addWidget(right, 0, 2, Qt::AlignRight);

  const DialogButtons buttons = AddOkCancelButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &TForm7::Button_OKClick);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Anteil der zu berechnenden Pixel:"), this));
  layout->addWidget(slider_);
  layout->addLayout(ends);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  TrackBar_ValueChange();
}

void TForm7::showEvent(QShowEvent* event) {
  slider_->setValue(doc_.View.Intricacy);
  TrackBar_ValueChange();
  QDialog::showEvent(event);
}

void TForm7::TrackBar_ValueChange() {
  value_->setText(QString::number(slider_->value()) + QStringLiteral(" %"));
}

void TForm7::Button_OKClick() {
  doc_.View.Intricacy = slider_->value();
  doc_.Report({ChangeKind::Fineness});
  accept();
}

}  // namespace zw
