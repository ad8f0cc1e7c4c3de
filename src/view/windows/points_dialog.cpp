#include "view/windows/points_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/color_swatch.h"
#include "widgets/fill_style_names.h"
#include "view/windows/point_list.h"
#include "document/numbers.h"
#include "document/value_limits.h"
#include "view/point_order.h"
#include "platform/qt/accessible_names.h"

namespace zw {

namespace {

constexpr int kDefaultRadius = 5;
constexpr Color kDefaultBrushColor = 0xFFFFFF;
constexpr Color kDefaultPenColor = 0x000000;

QString ItemText(const TGraphPoint& point) {
  return QStringLiteral("( ") + QString::fromStdString(point.X) + QStringLiteral(" | ") +
         QString::fromStdString(point.Y) + QStringLiteral(" )");
}

ColorSwatch* Swatch(QWidget* parent, const char* name) {
  auto* swatch = new ColorSwatch(parent);
  swatch->setObjectName(QString::fromUtf8(name));
  swatch->setFixedSize(41, 21);
  return swatch;
}

}  // namespace

TForm20::TForm20(ProjectDocument& doc, GraphView& view, ColorChoice& colors, QWidget* parent)
    : QDialog(parent), doc_(doc), view_(view), colors_(colors) {
  setObjectName(QStringLiteral("Form20"));
  setWindowTitle(QStringLiteral("Punkte"));
  setModal(true);

  list_ = new PointList(doc_.Points, this);
  list_->setObjectName(QStringLiteral("ComboBox_Points"));
  list_->setFixedWidth(330);
  connect(list_, &QComboBox::currentIndexChanged, this, &TForm20::ComboBox_PointsChange);
  auto* listLabel = new QLabel(QStringLiteral("&Punkte an diesen Koordinaten:"), this);
  listLabel->setBuddy(list_);

  auto* add = new QPushButton(QStringLiteral("Hinzu&fügen"), this);
  add->setObjectName(QStringLiteral("Button_Add"));
  update_ = new QPushButton(QStringLiteral("Ä&ndern"), this);
  update_->setObjectName(QStringLiteral("Button_Update"));
  delete_ = new QPushButton(QStringLiteral("&Entfernen"), this);
  delete_->setObjectName(QStringLiteral("Button_Del"));
  connect(add, &QPushButton::clicked, this, &TForm20::Button_AddClick);
  connect(update_, &QPushButton::clicked, this, &TForm20::Button_UpdateClick);
  connect(delete_, &QPushButton::clicked, this, &TForm20::Button_DelClick);

  auto* coordinates = new QGroupBox(QStringLiteral("Punktkoordinaten"), this);
  auto* coordinateGrid = new QGridLayout(coordinates);
  QLineEdit** fields[2] = {&x_, &y_};
  const char* names[2] = {"X", "Y"};
  for (int i = 0; i < 2; ++i) {
    auto* field = new QLineEdit(coordinates);
    field->setObjectName(QStringLiteral("Edit_") + QString::fromUtf8(names[i]));
    auto* label = new QLabel(
        QStringLiteral("&") + QString::fromUtf8(names[i]) + QStringLiteral(":"), coordinates);
    label->setBuddy(field);
    auto* calc = new QPushButton(QStringLiteral("Jetzt berechnen"), coordinates);
    NameControl(calc, QString::fromUtf8(names[i]) + QStringLiteral(" jetzt berechnen"));
    calc->setObjectName(QStringLiteral("Button_Calc") + QString::fromUtf8(names[i]));
    connect(calc, &QPushButton::clicked, this,
            i == 0 ? &TForm20::Button_CalcXClick : &TForm20::Button_CalcYClick);
    coordinateGrid->addWidget(label, 0, 2 * i);
    coordinateGrid->addWidget(field, 0, 2 * i + 1);
    coordinateGrid->addWidget(calc, 1, 2 * i + 1);
    *fields[i] = field;
  }

  auto* display = new QGroupBox(QStringLiteral("Anzeigeeigenschaften"), this);
  auto* displayGrid = new QGridLayout(display);
  radius_ = new QSpinBox(display);
  radius_->setObjectName(QStringLiteral("SpinEdit_Radius"));
  radius_->setRange(limits::kMinRadius, limits::kMaxRadius);
  brushColor_ = Swatch(display, "Shape_BrushColor");
  brushStyle_ = new QComboBox(display);
  brushStyle_->setObjectName(QStringLiteral("ComboBox_BrushStyle"));
  for (const char* name : kFillStyleNames) brushStyle_->addItem(QString::fromUtf8(name));
  penVisible_ = new QCheckBox(QStringLiteral("&Umriss"), display);
  penVisible_->setObjectName(QStringLiteral("CheckBox_PenVisible"));
  connect(penVisible_, &QCheckBox::toggled, this, &TForm20::CheckBox_PenVisibleClick);
  penColorLabel_ = new QLabel(QStringLiteral("Farbe:"), display);
  penColorLabel_->setObjectName(QStringLiteral("Label_PenColor"));
  penColor_ = Swatch(display, "Shape_PenColor");
  for (ColorSwatch* swatch : {brushColor_, penColor_}) {
    connect(swatch, &ColorSwatch::Clicked, this,
            [this, swatch] { ChooseSwatchColor(colors_, *swatch, this); });
    swatch->SetChoosable();
  }
  NameControl(brushColor_, QStringLiteral("Füllfarbe"));
  NameControl(penColor_, QStringLiteral("Farbe des Umrisses"));
  auto* radiusLabel = new QLabel(QStringLiteral("&Radius:"), display);
  radiusLabel->setBuddy(radius_);
  auto* styleLabel = new QLabel(QStringLiteral("Füll&stil:"), display);
  styleLabel->setBuddy(brushStyle_);
  auto* separator = new QFrame(display);
  separator->setFrameShape(QFrame::VLine);
  separator->setFrameShadow(QFrame::Sunken);
  displayGrid->addWidget(radiusLabel, 0, 0);
  displayGrid->addWidget(radius_, 0, 1);
  displayGrid->addWidget(new QLabel(QStringLiteral("Farbe:"), display), 1, 0);
  displayGrid->addWidget(brushColor_, 1, 1);
  displayGrid->addWidget(styleLabel, 2, 0);
  displayGrid->addWidget(brushStyle_, 2, 1);
  displayGrid->addWidget(separator, 0, 2, 3, 1);
  displayGrid->addWidget(penVisible_, 0, 3, 1, 2);
  displayGrid->addWidget(penColorLabel_, 1, 3);
  displayGrid->addWidget(penColor_, 1, 4);

  auto* close = new QPushButton(QStringLiteral("Schließen"), this);
  close->setObjectName(QStringLiteral("Button_Close"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // However the dialog closes, the picture shows the lists as they are now, drawn once.
  connect(this, &QDialog::finished, this, [this] { pictureHold_.reset(); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(update_);
  buttons->addWidget(delete_);
  buttons->addStretch();
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch();
  closeRow->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(listLabel);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  layout->addWidget(coordinates);
  layout->addWidget(display);
  layout->addLayout(closeRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ResetControls();
}

void TForm20::showEvent(QShowEvent* event) {
  if (!pictureHold_) pictureHold_.emplace(doc_.Changes);
  SortPoints(-1);
  FillList(-1);
  ResetControls();
  QDialog::showEvent(event);
}

int TForm20::SortPoints(int index) {
  const std::vector<std::size_t> order =
      zw::SortPoints(doc_.Points, view_.Environment(), doc_.Constants);
  // Collected frames refer to the markers by position.
  if (OrderChanged(order)) doc_.Report({ChangeKind::Points});
  for (std::size_t i = 0; i < order.size(); ++i)
    if (static_cast<int>(order[i]) == index) return static_cast<int>(i);
  return -1;
}

void TForm20::FillList(int selectRow) {
  filling_ = true;
  list_->clear();
  for (const TGraphPoint& point : doc_.Points) list_->addItem(ItemText(point));
  list_->setCurrentIndex(selectRow);
  filling_ = false;
  FollowSelection();
}

void TForm20::FollowSelection() {
  const bool selected = list_->currentIndex() >= 0;
  update_->setEnabled(selected);
  delete_->setEnabled(selected);
}

void TForm20::ResetControls() {
  FollowSelection();
  x_->clear();
  y_->clear();
  radius_->setValue(kDefaultRadius);
  brushColor_->SetColor(kDefaultBrushColor);
  brushStyle_->setCurrentIndex(kFillSolid);
  penVisible_->setChecked(true);
  CheckBox_PenVisibleClick();
  penColor_->SetColor(kDefaultPenColor);
}

void TForm20::ComboBox_PointsChange() {
  if (filling_) return;
  FollowSelection();
  const int row = list_->currentIndex();
  if (row < 0) return;
  const TGraphPoint& point = doc_.Points[static_cast<std::size_t>(row)];
  x_->setText(QString::fromStdString(point.X));
  y_->setText(QString::fromStdString(point.Y));
  radius_->setValue(point.Radius);
  brushColor_->SetColor(point.BrushColor);
  brushStyle_->setCurrentIndex(point.BrushStyle);
  penVisible_->setChecked(point.PenVisible);
  CheckBox_PenVisibleClick();
  penColor_->SetColor(point.PenColor);
}

void TForm20::CheckBox_PenVisibleClick() {
  penColorLabel_->setEnabled(penVisible_->isChecked());
  penColor_->setEnabled(penVisible_->isChecked());
}

void TForm20::Calculate(QLineEdit* field) {
  const std::optional<Real> value =
      EvaluateOrNone(view_.Environment(), field->text().toStdString(), doc_.Constants, 0);
  // The expression becomes a fixed number, written so that it reads back as this value.
  field->setText(value ? QString::fromStdString(FormatReadBack(*value)) : QString());
}

void TForm20::Button_CalcXClick() { Calculate(x_); }
void TForm20::Button_CalcYClick() { Calculate(y_); }

void TForm20::CopyControlsInto(TGraphPoint& point) const {
  // The texts as typed: one that does not evaluate leaves the marker undrawn.
  point.X = x_->text().toStdString();
  point.Y = y_->text().toStdString();
  point.Radius = static_cast<std::uint8_t>(radius_->value());
  point.BrushColor = brushColor_->Color();
  point.BrushStyle = static_cast<std::uint8_t>(std::max(0, brushStyle_->currentIndex()));
  point.PenVisible = penVisible_->isChecked();
  point.PenColor = penColor_->Color();
}

void TForm20::Button_AddClick() {
  TGraphPoint point;
  CopyControlsInto(point);
  doc_.Points.push_back(std::move(point));
  SortPoints(-1);
  FillList(-1);
  ResetControls();
  doc_.Report({ChangeKind::Points});
}

void TForm20::Button_UpdateClick() {
  const int row = list_->currentIndex();
  if (row < 0) return;
  CopyControlsInto(doc_.Points[static_cast<std::size_t>(row)]);
  FillList(SortPoints(row));
  doc_.Report({ChangeKind::Points});
}

void TForm20::Button_DelClick() {
  const int row = list_->currentIndex();
  if (row < 0) return;
  doc_.Points.erase(doc_.Points.begin() + row);
  FillList(-1);
  ResetControls();
  doc_.Report({ChangeKind::Points});
}

}  // namespace zw
