#include "view/windows/differences_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "widgets/color_swatch.h"
#include "widgets/fill_style_names.h"
#include "platform/message_service.h"
#include "platform/qt/accessible_names.h"

namespace zw {

namespace {

constexpr int kWidth = 560;
constexpr int kFirstRowTop = 56;
constexpr int kRowSpacing = 32;

}  // namespace

TForm17::TForm17(ProjectDocument& doc, GraphView& view, MessageService& messages,
                 ColorChoice& colors, QWidget* parent)
    : QDialog(parent), doc_(doc), view_(view), messages_(messages), colors_(colors) {
  setObjectName(QStringLiteral("Form17"));
  setWindowTitle(QStringLiteral("Funktionsdifferenzen"));
  setModal(true);

  auto* intro = new QLabel(
      QStringLiteral("Die Fläche zwischen den Graphen zweier Funktionen kann farbig ausgefüllt "
                     "werden. Geben Sie die Funktionen an, deren Differenz dargestellt werden "
                     "soll."),
      this);
  intro->setWordWrap(true);
  intro->setGeometry(8, 8, kWidth - 16, 40);
  for (int n = 1; n <= kDifferenceCount; ++n) BuildRow(n, kFirstRowTop + (n - 1) * kRowSpacing);

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("Button_OK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Ab&brechen"), this);
  cancel->setObjectName(QStringLiteral("Button_Cancel"));
  connect(ok, &QPushButton::clicked, this, &TForm17::Button_OKClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  const int buttonsTop = kClientHeight - 8 - 25;
  cancel->setGeometry(kWidth - 8 - 85, buttonsTop, 85, 25);
  ok->setGeometry(kWidth - 8 - 2 * 85 - 6, buttonsTop, 85, 25);
  setFixedSize(kWidth, kClientHeight);
}

void TForm17::BuildRow(int n, int top) {
  Row& row = rows_[static_cast<std::size_t>(n - 1)];
  const QString number = QString::number(n);
  row.check = new QCheckBox(this);
  row.check->setObjectName(QStringLiteral("CheckBox_Dif") + number);
  row.check->setProperty("tag", n);
  row.check->setGeometry(8, top + 2, 20, 20);
  connect(row.check, &QCheckBox::toggled, this, [this, n] { CheckBox_DifClick(n); });
  const QString fill = QStringLiteral("Differenz ") + number;
  NameControl(row.check, fill + QStringLiteral(" ausfüllen"));
  auto functionList = [&](const char* suffix, int left) {
    auto* list = new QComboBox(this);
    list->setObjectName(QStringLiteral("ComboBox_Dif") + number + QString::fromUtf8(suffix));
    // Position k stands for the fill's function value k: 0 is the line y = 0.
    list->addItem(QStringLiteral("0"));
    for (int slot = 0; slot < kSlotCount; ++slot)
      list->addItem(QString(QChar('a' + slot)) + QStringLiteral("(x)"));
    list->setGeometry(left, top, 70, 24);
    return list;
  };
  auto label = [&](const char* suffix, const char* caption, int left) {
    auto* text = new QLabel(QString::fromUtf8(caption), this);
    text->setObjectName(QStringLiteral("Label_Dif") + number + QString::fromUtf8(suffix));
    text->setGeometry(left, top, 80, 24);
    return text;
  };
  row.label1 = label("F1", "1. Funktion:", 32);
  row.function1 = functionList("F1", 112);
  NameControl(row.function1, fill + QStringLiteral(": 1. Funktion"));
  row.label2 = label("F2", "2. Funktion:", 192);
  row.function2 = functionList("F2", 272);
  NameControl(row.function2, fill + QStringLiteral(": 2. Funktion"));
  row.color = new ColorSwatch(this);
  row.color->setObjectName(QStringLiteral("Shape_Dif") + number);
  row.color->setGeometry(352, top + 1, 41, 22);
  ColorSwatch* swatch = row.color;
  connect(swatch, &ColorSwatch::Clicked, this,
          [this, swatch] { ChooseSwatchColor(colors_, *swatch, this); });
  swatch->SetChoosable();
  NameControl(swatch, fill + QStringLiteral(": Farbe"));
  row.brushStyle = new QComboBox(this);
  row.brushStyle->setObjectName(QStringLiteral("ComboBox_BrushStyle") + number);
  for (int i = 0; i < kAreaFillStyleCount; ++i)
    row.brushStyle->addItem(QString::fromUtf8(kFillStyleNames[i]));
  row.brushStyle->setGeometry(401, top, kWidth - 8 - 401, 24);
  NameControl(row.brushStyle, fill + QStringLiteral(": Füllmuster"));
}

void TForm17::CheckBox_DifClick(int n) {
  const Row& row = rows_[static_cast<std::size_t>(n - 1)];
  const bool on = row.check->isChecked();
  for (QWidget* part : {static_cast<QWidget*>(row.label1), static_cast<QWidget*>(row.function1),
                        static_cast<QWidget*>(row.label2), static_cast<QWidget*>(row.function2),
                        static_cast<QWidget*>(row.color), static_cast<QWidget*>(row.brushStyle)})
    part->setEnabled(on);
}

void TForm17::showEvent(QShowEvent* event) {
  for (int n = 1; n <= kDifferenceCount; ++n) {
    const Row& row = rows_[static_cast<std::size_t>(n - 1)];
    const DifferenceFill& fill = doc_.Differences[static_cast<std::size_t>(n - 1)];
    const bool used = fill.Used();
    row.check->setChecked(used);
    row.function1->setCurrentIndex(used ? fill.Function1 : -1);
    row.function2->setCurrentIndex(used ? fill.Function2 : -1);
    row.color->SetColor(fill.Color);
    row.brushStyle->setCurrentIndex(fill.BrushStyle == kDifferenceUnused ? -1 : fill.BrushStyle);
    CheckBox_DifClick(n);
  }
  QDialog::showEvent(event);
}

void TForm17::Button_OKClick() {
  // The checked rows are packed into the first entries; stored only when all are valid.
  std::array<DifferenceFill, kDifferenceCount> checked = doc_.Differences;
  std::size_t used = 0;
  for (const Row& row : rows_) {
    if (!row.check->isChecked() || !row.check->isEnabled()) continue;
    const int f1 = row.function1->currentIndex();
    const int f2 = row.function2->currentIndex();
    const int style = row.brushStyle->currentIndex();
    if (f1 == f2 || f1 < 0 || f2 < 0 || style < 0) {
      messages_.Warning("Die Angaben sind ungültig.", kInvalidInputCaption);
      return;
    }
    DifferenceFill& fill = checked[used++];
    fill.Function1 = static_cast<std::uint8_t>(f1);
    fill.Function2 = static_cast<std::uint8_t>(f2);
    fill.Color = row.color->Color();
    fill.BrushStyle = static_cast<std::uint8_t>(style);
  }
  for (std::size_t i = used; i < checked.size(); ++i) {
    checked[i].Function1 = checked[i].Function2 = checked[i].BrushStyle = kDifferenceUnused;
  }
  doc_.Differences = checked;
  doc_.Report({ChangeKind::Fills});
  accept();
}

}  // namespace zw
