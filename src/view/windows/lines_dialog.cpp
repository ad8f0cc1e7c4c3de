#include "view/windows/lines_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/color_swatch.h"
#include "widgets/pen_style_names.h"
#include "widgets/stored_value_edit.h"
#include "document/numbers.h"
#include "view/dialog_limits.h"
#include "document/value_limits.h"
#include "platform/message_service.h"
#include "platform/qt/accessible_names.h"

namespace zw {

namespace {


// Sorted by At ascending; the index the line at `index` moved to.
std::size_t SortLines(std::vector<LineMark>& lines, std::size_t index) {
  const Real at = lines[index].At;
  std::stable_sort(lines.begin(), lines.end(),
                   [](const LineMark& a, const LineMark& b) { return Real(a.At) < Real(b.At); });
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (Real(lines[i].At) == at) return i;
  return index;
}

}  // namespace

TForm15::TForm15(ProjectDocument& doc, GraphView& view, MessageService& messages,
                 ColorChoice& colors, QWidget* parent)
    : QDialog(parent), doc_(doc), view_(view), messages_(messages), colors_(colors) {
  setObjectName(QStringLiteral("Form15"));
  setWindowTitle(QStringLiteral("Horizontale und vertikale Geraden"));
  setModal(true);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("TabControl"));
  tabs_->addTab(QStringLiteral("Horizontale Geraden"));
  tabs_->addTab(QStringLiteral("Vertikale Geraden"));
  connect(tabs_, &QTabBar::currentChanged, this, &TForm15::TabControlChange);

  listLabel_ = new QLabel(this);
  listLabel_->setObjectName(QStringLiteral("Label_Lines"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListView_Lines"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setFixedWidth(140);
  connect(list_, &QListWidget::itemSelectionChanged, this, &TForm15::ListView_LinesSelectItem);
  NameControl(list_, QStringLiteral("Geraden"));

  equation_ = new StoredValueEdit(this);
  equation_->setObjectName(QStringLiteral("Edit_Equation"));
  auto* equationCaption = new QLabel(QStringLiteral("&Geradengleichung:"), this);
  equationCaption->setBuddy(equation_);
  equationLabel_ = new QLabel(this);
  equationLabel_->setObjectName(QStringLiteral("Label_Equation"));
  iterative_ = new QCheckBox(QStringLiteral("Iterativ"), this);
  iterative_->setObjectName(QStringLiteral("CheckBox_Iterative"));
  color_ = new ColorSwatch(this);
  color_->setObjectName(QStringLiteral("Shape_Color"));
  color_->setFixedSize(41, 21);
  connect(color_, &ColorSwatch::Clicked, this,
          [this] { ChooseSwatchColor(colors_, *color_, this); });
  color_->SetChoosable();
  NameControl(color_, QStringLiteral("Farbe der Geraden"));
  width_ = new QSpinBox(this);
  width_->setObjectName(QStringLiteral("SpinEdit_Width"));
  width_->setRange(0, limits::kMaxWidth);
  penStyle_ = new QComboBox(this);
  penStyle_->setObjectName(QStringLiteral("ComboBox_PenStyle"));
  for (int i = 0; i < kLinePenStyleCount; ++i)
    penStyle_->addItem(QString::fromUtf8(kPenStyleNames[i]));
  auto* colorLabel = new QLabel(QStringLiteral("&Farbe:"), this);
  colorLabel->setBuddy(color_);
  auto* widthLabel = new QLabel(QStringLiteral("&Dicke:"), this);
  widthLabel->setBuddy(width_);
  auto* styleLabel = new QLabel(QStringLiteral("&Zeichenstil:"), this);
  styleLabel->setBuddy(penStyle_);

  delete_ = new QPushButton(QStringLiteral("Markierte Gerade &löschen"), this);
  delete_->setObjectName(QStringLiteral("Button_Del"));
  update_ = new QPushButton(QStringLiteral("Ä&ndern"), this);
  update_->setObjectName(QStringLiteral("Button_Update"));
  auto* add = new QPushButton(QStringLiteral("Hin&zufügen"), this);
  add->setObjectName(QStringLiteral("Button_Add"));
  auto* close = new QPushButton(QStringLiteral("Schließen"), this);
  close->setObjectName(QStringLiteral("Button_Close"));
  close->setDefault(true);
  connect(delete_, &QPushButton::clicked, this, &TForm15::Button_DelClick);
  connect(update_, &QPushButton::clicked, this, &TForm15::Button_UpdateClick);
  connect(add, &QPushButton::clicked, this, &TForm15::Button_AddClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // However the dialog closes, the picture shows the lists as they are now, drawn once.
  connect(this, &QDialog::finished, this, [this] { pictureHold_.reset(); });

  auto* editing = new QGridLayout;
  editing->addWidget(equationCaption, 0, 0, 1, 2);
  editing->addWidget(equationLabel_, 1, 0);
  editing->addWidget(equation_, 1, 1);
  editing->addWidget(iterative_, 2, 1);
  editing->addWidget(colorLabel, 3, 0);
  editing->addWidget(color_, 3, 1);
  editing->addWidget(widthLabel, 4, 0);
  editing->addWidget(width_, 4, 1);
  editing->addWidget(styleLabel, 5, 0);
  editing->addWidget(penStyle_, 5, 1);
  editing->setRowStretch(6, 1);

  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(listLabel_);
  listColumn->addWidget(list_);
  auto* top = new QHBoxLayout;
  top->addLayout(listColumn);
  top->addLayout(editing);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(delete_);
  buttons->addWidget(update_);
  buttons->addWidget(add);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch();
  closeRow->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->addLayout(closeRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TForm15::Vertical() const { return tabs_->currentIndex() == 1; }

std::vector<LineMark>& TForm15::Lines() {
  return Vertical() ? doc_.VerticalLines : doc_.HorizontalLines;
}

int TForm15::SelectedRow() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? -1 : list_->row(selected.first());
}

void TForm15::showEvent(QShowEvent* event) {
  if (!pictureHold_) pictureHold_.emplace(doc_.Changes);
  TabControlChange();
  QDialog::showEvent(event);
}

void TForm15::ResetControls() {
  equation_->clear();
  iterative_->setChecked(false);
  color_->SetColor(0x000000);
  penStyle_->setCurrentIndex(0);
  width_->setValue(0);
}

void TForm15::TabControlChange() {
  ResetControls();
  listLabel_->setText(Vertical() ? QStringLiteral("Bei x =") : QStringLiteral("Bei y ="));
  equationLabel_->setText(Vertical() ? QStringLiteral("x =") : QStringLiteral("y ="));
  ShowList(-1);
}

void TForm15::ShowList(int selectRow) {
  filling_ = true;
  list_->clear();
  for (const LineMark& line : Lines())
    list_->addItem(QString::fromStdString(FormatGeneral(line.At)));
  if (selectRow >= 0) list_->setCurrentRow(selectRow);
  filling_ = false;
  delete_->setEnabled(selectRow >= 0);
  update_->setEnabled(selectRow >= 0);
}

void TForm15::ListView_LinesSelectItem() {
  if (filling_) return;
  const int row = SelectedRow();
  delete_->setEnabled(row >= 0);
  update_->setEnabled(row >= 0);
  if (row < 0) {
    ResetControls();
    return;
  }
  const LineMark& line = Lines()[static_cast<std::size_t>(row)];
  equation_->ShowValue(line.At);
  iterative_->setChecked(line.Iterative != 0);
  color_->SetColor(line.Color);
  penStyle_->setCurrentIndex(line.PenStyle);
  width_->setValue(line.Width);
}

std::optional<LineMark> TForm15::CheckedLine(int selected) {
  // A line's At shown and not changed stays exactly as it is.
  const std::optional<Real> value = equation_->Value(view_.Environment(), doc_.Constants);
  const bool iterative = iterative_->isChecked();
  const char* refusal = nullptr;
  if (!value) {
    refusal = "Die angegebene Geradengleichung ist ungültig.";
  } else if (!(*value > 0) && iterative) {
    refusal = "Das Intervall muss größer als 0 sein.";
  } else if (iterative && !SpacingFits(*value, Vertical() ? doc_.View.xScale : doc_.View.yScale)) {
    messages_.Warning("Der Abstand der Geraden muss mindestens ein Pixel betragen.",
                      "Ungültiger Wert");
    return std::nullopt;
  } else {
    const std::vector<LineMark>& lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (Real(lines[i].At) == *value && static_cast<int>(i) != selected) {
        refusal = "Eine Gerade an der angegebenen Stelle ist bereits vorhanden.";
        break;
      }
    }
  }
  if (refusal) {
    messages_.Warning(refusal, kInvalidInputCaption);
    return std::nullopt;
  }
  LineMark line;
  line.At = *value;
  line.Iterative = iterative ? 1 : 0;
  line.Color = color_->Color();
  line.PenStyle = static_cast<std::uint8_t>(std::max(0, penStyle_->currentIndex()));
  line.Width = width_->value();
  return line;
}

void TForm15::Button_AddClick() {
  const std::optional<LineMark> line = CheckedLine(-1);
  if (!line) return;
  std::vector<LineMark>& lines = Lines();
  lines.push_back(*line);
  SortLines(lines, lines.size() - 1);
  ShowList(-1);
  ResetControls();
  equation_->setFocus();
  doc_.Report({ChangeKind::Lines});
}

void TForm15::Button_UpdateClick() {
  const int row = SelectedRow();
  if (row < 0) return;
  const std::optional<LineMark> line = CheckedLine(row);
  if (!line) return;
  std::vector<LineMark>& lines = Lines();
  lines[static_cast<std::size_t>(row)] = *line;
  ShowList(static_cast<int>(SortLines(lines, static_cast<std::size_t>(row))));
  doc_.Report({ChangeKind::Lines});
}

void TForm15::Button_DelClick() {
  const int row = SelectedRow();
  if (row < 0) return;
  std::vector<LineMark>& lines = Lines();
  lines.erase(lines.begin() + row);
  ShowList(-1);
  ResetControls();
  doc_.Report({ChangeKind::Lines});
}

}  // namespace zw
