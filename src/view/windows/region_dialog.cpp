#include "view/windows/region_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/dialog_buttons.h"
#include "widgets/stored_value_edit.h"
#include "document/numbers.h"
#include "view/dialog_limits.h"

namespace zw {

namespace {

constexpr char kInvalidCaption[] = "Ungültige Werte";

Real RegionValue(const WorldRegion& region, int row) {
  const Real values[4] = {region.xFrom, region.xTo, region.yFrom, region.yTo};
  return values[row];
}

}  // namespace

TForm4::TForm4(ProjectDocument& doc, GraphView& view, MessageService& messages, QWidget* parent)
    : QDialog(parent), doc_(doc), view_(view), messages_(messages) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Bereich festlegen"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  const char* groups[2] = {"x-Richtung", "y-Richtung"};
  for (int g = 0; g < 2; ++g) {
    auto* group = new QGroupBox(QString::fromUtf8(groups[g]), this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 2; ++i) {
      const int r = 2 * g + i;
      const QString suffix = QString::number(g) + QString::number(i);
      Row& row = rows_[static_cast<std::size_t>(r)];
      row.box = new QCheckBox(i == 0 ? QStringLiteral("Von:") : QStringLiteral("Bis:"), group);
      row.box->setObjectName(QStringLiteral("CheckBox_Value") + suffix);
      row.field = new StoredValueEdit(group);
      row.field->setObjectName(QStringLiteral("Edit_Value") + suffix);
      row.field->setMinimumWidth(120);
      connect(row.field, &QLineEdit::textEdited, this, [this, r] { Edit_ValueChange(r); });
      grid->addWidget(row.box, i, 0);
      grid->addWidget(row.field, i, 1);
    }
    layout->addWidget(group);
  }
  const DialogButtons buttons = AddOkCancelButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &TForm4::Button_OKClick);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm4::showEvent(QShowEvent* event) {
  const WorldRegion region = VisibleRegion(doc_.View, view_.Surface());
  for (int r = 0; r < 4; ++r) {
    Row& row = rows_[static_cast<std::size_t>(r)];
    // Shown rounded, but standing for the unrounded bound while the text is unchanged.
    row.field->setText(QString::fromStdString(FormatMaxDecimals(RegionValue(region, r), 3)));
    row.field->TextStandsFor(RegionValue(region, r));
    row.box->setChecked(false);
  }
  QDialog::showEvent(event);
}

void TForm4::Edit_ValueChange(int row) {
  rows_[static_cast<std::size_t>(row)].box->setChecked(true);
}

std::optional<Real> TForm4::RowValue(int row) const {
  return rows_[static_cast<std::size_t>(row)].field->Value(view_.Environment(), doc_.Constants);
}

void TForm4::Refuse(const char* text, const char* caption) { messages_.Warning(text, caption); }

void TForm4::Button_OKClick() {
  // Unchecked rows keep the bound the view shows now, unrounded.
  const WorldRegion current = VisibleRegion(doc_.View, view_.Surface());
  Real values[4];
  for (int r = 0; r < 4; ++r) {
    values[r] = RegionValue(current, r);
    if (!rows_[static_cast<std::size_t>(r)].box->isChecked()) continue;
    const std::optional<Real> value = RowValue(r);
    if (!value)
      return Refuse("Mindestens einer der angegebenen Werte ist ungültig.", kInvalidCaption);
    values[r] = *value;
  }
  const WorldRegion region{values[0], values[1], values[2], values[3]};
  if (!(region.xTo - region.xFrom > 0))
    return Refuse("Der erste x-Wert muss kleiner sein als der zweite.", kInvalidCaption);
  if (!(region.yTo - region.yFrom > 0))
    return Refuse("Der erste y-Wert muss kleiner sein als der zweite.", kInvalidCaption);
  if (!RegionFits(view_.Surface(), region))
    return Refuse("Der angegebene Bereich ist zu groß oder zu klein, um dargestellt zu werden.",
                  kInvalidCaption);
  if (NameStep) NameStep("Bereich");
  view_.SetRegion(region);
  accept();
}

}  // namespace zw
