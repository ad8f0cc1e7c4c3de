#include "view/windows/divisions_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "widgets/dialog_buttons.h"
#include "widgets/stored_value_edit.h"
#include "document/numbers.h"
#include "document/value_limits.h"
#include "platform/qt/qt_canvas.h"

namespace zw {

namespace {

constexpr int kMinAverage = 3;
constexpr int kDefaultAverage = 25;

const char* const kSubUnitMessages[2] = {
    "Die Angabe zur Unterteilungseinheit in x-Richtung ist ungültig.",
    "Die Angabe zur Unterteilungseinheit in y-Richtung ist ungültig."};
const char* const kDivisionMessages[2] = {
    "Der Wert für die Unterteilung der x-Achse ist ungültig.",
    "Der Wert für die Unterteilung der y-Achse ist ungültig."};

QString Name(const char* role, char prefix, const char* rest) {
  return QString::fromUtf8(role) + QChar(prefix) + QString::fromUtf8(rest);
}

}  // namespace

TForm5::AxisFields TForm5::FieldsOf(ViewSettings& view, int axis) {
  if (axis == 0) return {&view.xAxisDivisions, &view.xFixedDivision, &view.xSubUnit, &view.xPiMode};
  return {&view.yAxisDivisions, &view.yFixedDivision, &view.ySubUnit, &view.yPiMode};
}

TForm5::TForm5(ProjectDocument& doc, GraphView& view, MessageService& messages, QWidget* parent)
    : QDialog(parent), doc_(doc), view_(view), messages_(messages) {
  setObjectName(QStringLiteral("Form5"));
  setWindowTitle(QStringLiteral("Achsenunterteilung"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildAxis('x', axes_[0]));
  layout->addWidget(BuildAxis('y', axes_[1]));
  const DialogButtons buttons = AddOkCancelButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &TForm5::Button_OKClick);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TForm5::BuildAxis(char prefix, AxisControls& axis) {
  auto* group = new QGroupBox(QChar(prefix) + QStringLiteral("-Achse"), this);
  auto* grid = new QGridLayout(group);
  auto radio = [&](const char* name, const QString& caption, QButtonGroup* buttons) {
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(Name("RadioButton_", prefix, name));
    buttons->addButton(button);
    return button;
  };
  auto* modes = new QButtonGroup(group);
  axis.average = radio("AverageDivisions",
                       QStringLiteral("Durchschnittliche Anzahl der Unterteilungen:"), modes);
  axis.averageCount = new QSpinBox(group);
  axis.averageCount->setObjectName(Name("SpinEdit_", prefix, "AverageDivisions"));
  axis.averageCount->setRange(kMinAverage, limits::kMaxDivisions);
  axis.fixed = radio("FixedDivision", QStringLiteral("Unterteilung nach ... Einheiten:"), modes);
  axis.fixedField = new StoredValueEdit(group);
  axis.fixedField->setObjectName(Name("Edit_", prefix, "FixedDivision"));
  axis.none = radio("NoDivisions", QStringLiteral("Keine Unterteilungen"), modes);

  auto* subUnits = new QButtonGroup(group);
  axis.subUnit1 = radio("SubUnit1", QStringLiteral("&1 echte Einheit"), subUnits);
  // The "Symbol" font shows the letter p as pi.
  axis.subUnitPi = radio("SubUnit2", QtCanvas::DisplayText("Symbol", "p"), subUnits);
  axis.subUnitValue = radio("SubUnit3", QStringLiteral("... echte Einheiten:"), subUnits);
  axis.subUnitField = new StoredValueEdit(group);
  axis.subUnitField->setObjectName(Name("Edit_", prefix, "SubUnit"));

  grid->addWidget(axis.average, 0, 0);
  grid->addWidget(axis.averageCount, 0, 1);
  grid->addWidget(axis.fixed, 1, 0);
  grid->addWidget(axis.fixedField, 1, 1);
  grid->addWidget(axis.none, 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("Unterteilungseinheit:"), group), 3, 0);
  auto* units = new QHBoxLayout;
  units->addWidget(axis.subUnit1);
  units->addWidget(axis.subUnitPi);
  units->addWidget(axis.subUnitValue);
  grid->addLayout(units, 4, 0);
  grid->addWidget(axis.subUnitField, 4, 1);
  return group;
}

void TForm5::showEvent(QShowEvent* event) {
  for (int a = 0; a < 2; ++a) ShowAxis(axes_[static_cast<std::size_t>(a)], FieldsOf(doc_.View, a));
  QDialog::showEvent(event);
}

void TForm5::ShowAxis(const AxisControls& axis, const AxisFields& stored) {
  if (*stored.divisions == 0) {
    axis.averageCount->setValue(kDefaultAverage);
    axis.fixedField->clear();
    axis.none->setChecked(true);
  } else {
    axis.averageCount->setValue(*stored.divisions);
    if (*stored.fixedDivision > 0) {
      axis.fixed->setChecked(true);
      // The field counts sub-units.
      axis.fixedField->ShowValue(*stored.fixedDivision / *stored.subUnit);
    } else {
      axis.average->setChecked(true);
    }
  }
  if (*stored.subUnit == 1)
    axis.subUnit1->setChecked(true);
  else if (*stored.piMode)
    axis.subUnitPi->setChecked(true);
  else
    axis.subUnitValue->setChecked(true);
  axis.subUnitField->ShowValue(*stored.subUnit);
}

std::optional<Real> TForm5::FieldValue(const StoredValueEdit* field) const {
  return field->Value(view_.Environment(), doc_.Constants);
}

bool TForm5::ReadSubUnit(const AxisControls& axis, const AxisFields& out) {
  *out.piMode = axis.subUnitPi->isChecked();
  if (axis.subUnitPi->isChecked()) {
    *out.subUnit = kPi;
  } else if (axis.subUnit1->isChecked()) {
    *out.subUnit = 1;
  } else {
    // An unchanged field gives the stored sub-unit exactly.
    const std::optional<Real> value = FieldValue(axis.subUnitField);
    if (!value || !limits::PositiveFinite(*value)) return false;
    *out.subUnit = *value;
  }
  return true;
}

bool TForm5::ReadDivisions(const AxisControls& axis, const AxisFields& stored,
                           const AxisFields& out) {
  if (axis.average->isChecked()) {
    *out.divisions = axis.averageCount->value();
    *out.fixedDivision = 0;
  } else if (axis.fixed->isChecked()) {
    const std::optional<Real> value = FieldValue(axis.fixedField);
    if (!value || !(*value > 0)) return false;
    // The field counts sub-units; the setting holds world units. Unchanged, with the same
    // sub-unit, the stored spacing stays exactly as it was.
    const bool unchanged = axis.fixedField->ShowsStoredValue() && *out.subUnit == *stored.subUnit &&
                           *stored.fixedDivision > 0;
    const Real spacing = unchanged ? *stored.fixedDivision : *value * *out.subUnit;
    if (!limits::PositiveFinite(spacing)) return false;
    // Only a positive count makes the axes draw ticks.
    if (*out.divisions < kMinAverage) *out.divisions = kDefaultAverage;
    *out.fixedDivision = spacing;
  } else {
    *out.divisions = 0;
  }
  return true;
}

void TForm5::Button_OKClick() {
  // Everything is checked into a copy; the document changes only when all of it passed.
  ViewSettings checked = doc_.View;
  for (int a = 0; a < 2; ++a) {
    if (!ReadSubUnit(axes_[static_cast<std::size_t>(a)], FieldsOf(checked, a))) {
      messages_.Warning(kSubUnitMessages[a], "Ungültige Angabe");
      return;
    }
  }
  for (int a = 0; a < 2; ++a) {
    if (!ReadDivisions(axes_[static_cast<std::size_t>(a)], FieldsOf(doc_.View, a),
                       FieldsOf(checked, a))) {
      messages_.Warning(kDivisionMessages[a], "Ungültiger Wert");
      return;
    }
  }
  for (int a = 0; a < 2; ++a) {
    const AxisFields from = FieldsOf(checked, a);
    const AxisFields to = FieldsOf(doc_.View, a);
    *to.divisions = *from.divisions;
    *to.fixedDivision = *from.fixedDivision;
    *to.subUnit = *from.subUnit;
    *to.piMode = *from.piMode;
  }
  doc_.Report({ChangeKind::Divisions});
  accept();
}

}  // namespace zw
