#include "functions/windows/piecewise_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <numeric>

#include "widgets/dialog_buttons.h"
#include "engine/evaluate.h"
#include "platform/message_service.h"
#include "view/graph_view.h"
#include "platform/qt/accessible_names.h"

namespace zw {

namespace {

constexpr const char* kNoBoundaryText = "Geben Sie den Grenzwert an.";
constexpr const char* kNoBehaviorText =
    "Wählen Sie, wie sich die Funktion am Grenzwert verhalten soll.";
constexpr const char* kBoundaryUndefinedText =
    "Der Grenzwert lässt sich nicht berechnen. Geben Sie eine Zahl oder einen Ausdruck an.";
constexpr const char* kDefinitionSplitsText =
    "Eine Definition darf kein Komma außerhalb von Klammern enthalten, und ihre Klammern "
    "müssen paarweise stehen.";
constexpr const char* kUndefined = "Nicht definiert";
constexpr std::array<const char*, 3> kBehaviors = {"Nicht definiert", "Wie kleinere Werte",
                                                   "Wie größere Werte"};

QLabel* Label(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setBuddy(buddy);
  return label;
}

QPushButton* Button(const char* caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

TForm19::TForm19(QLineEdit& term, const GraphView& view, const ConstantTable& constants,
                 MessageService& messages, QWidget* parent)
    : QDialog(parent), term_(term), view_(view), constants_(constants), messages_(messages) {
  setObjectName(QStringLiteral("Form19"));
  setWindowTitle(QStringLiteral("Funktion abschnittsweise definieren"));
  setModal(true);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("ListView_SctnDef"));
  list_->setHeaderLabels({QStringLiteral("Grenze"), QStringLiteral("Grenzwertverhalten"),
                          QStringLiteral("Definition vor Grenze")});
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setMinimumSize(420, 160);
  NameControl(list_, QStringLiteral("Abschnitte"));
  list_->header()->setSectionsMovable(false);
  list_->setColumnWidth(0, 100);
  list_->setColumnWidth(1, 140);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &TForm19::ListView_SctnDefSelectItem);

  boundary_ = new QLineEdit(this);
  boundary_->setObjectName(QStringLiteral("Edit_Boundary"));
  behavior_ = new QComboBox(this);
  behavior_->setObjectName(QStringLiteral("ComboBox_BoundaryBehavior"));
  for (const char* text : kBehaviors) behavior_->addItem(QString::fromUtf8(text));
  below_ = new QLineEdit(this);
  below_->setObjectName(QStringLiteral("Edit_Exp1"));
  beyond_ = new QLineEdit(this);
  beyond_->setObjectName(QStringLiteral("Edit_Exp2"));

  QPushButton* add = Button("Hinzu&fügen", "Button_Add", this);
  change_ = Button("Ä&ndern", "Button_Change", this);
  remove_ = Button("&Entfernen", "Button_Remove", this);
  connect(add, &QPushButton::clicked, this, &TForm19::Button_AddClick);
  connect(change_, &QPushButton::clicked, this, &TForm19::Button_ChangeClick);
  connect(remove_, &QPushButton::clicked, this, &TForm19::Button_RemoveClick);
  // Tab in reading order: the row's buttons come before the definition beyond.
  setTabOrder(below_, add);
  setTabOrder(add, change_);
  setTabOrder(change_, remove_);
  setTabOrder(remove_, beyond_);

  auto* fields = new QGridLayout;
  fields->addWidget(Label("&Grenze:", boundary_, this), 0, 0);
  fields->addWidget(boundary_, 0, 1);
  fields->addWidget(Label("Grenz&wertverhalten:", behavior_, this), 1, 0);
  fields->addWidget(behavior_, 1, 1);
  fields->addWidget(Label("&Definition vor der Grenze:", below_, this), 2, 0);
  fields->addWidget(below_, 2, 1);
  auto* rowButtons = new QHBoxLayout;
  rowButtons->addWidget(add);
  rowButtons->addWidget(change_);
  rowButtons->addWidget(remove_);
  rowButtons->addStretch();
  fields->addLayout(rowButtons, 3, 1);
  fields->addWidget(Label("Definition &jenseits der Grenzen:", beyond_, this), 4, 0);
  fields->addWidget(beyond_, 4, 1);

  const DialogButtons buttons = AddOkCancelButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &TForm19::Button_OKClick);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(fields);
  layout->addSpacing(8);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm19::Open() {
  ShowTerm();
  exec();
}

void TForm19::ShowTerm() {
  rows_.clear();
  boundary_->clear();
  below_->clear();
  beyond_->clear();
  behavior_->setCurrentIndex(-1);
  if (const std::optional<PiecewiseTerm> read = ReadPiecewiseTerm(term_.text().toStdString())) {
    rows_ = read->Rows;
    beyond_->setText(QString::fromStdString(read->Beyond));
  }
  ShowRows(std::nullopt);
  boundary_->setFocus();
}

void TForm19::ShowRows(std::optional<std::size_t> select) {
  std::vector<std::optional<Real>> values;
  for (const PiecewiseRow& row : rows_) {
    bool undefined = false;
    const Real v = Evaluate(view_.Environment(), row.Boundary, undefined, constants_, 0);
    values.push_back(undefined ? std::nullopt : std::optional<Real>(v));
  }
  std::vector<std::size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (!values[b]) return values[a].has_value();
    return values[a] && *values[a] < *values[b];
  });
  std::vector<PiecewiseRow> sorted;
  for (std::size_t i : order) sorted.push_back(rows_[i]);
  rows_ = std::move(sorted);

  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const PiecewiseRow& row : rows_) {
    const QString definition = row.Definition.empty() ? QString::fromUtf8(kUndefined)
                                                      : QString::fromStdString(row.Definition);
    list_->addTopLevelItem(new QTreeWidgetItem(
        {QString::fromStdString(row.Boundary), QString::fromUtf8(kBehaviors[row.Behavior]),
         definition}));
  }
  if (select) {
    const auto at = std::find(order.begin(), order.end(), *select) - order.begin();
    list_->setCurrentItem(list_->topLevelItem(static_cast<int>(at)));
  }
  ListView_SctnDefSelectItem();
}

int TForm19::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.front());
}

void TForm19::ListView_SctnDefSelectItem() {
  const int selected = SelectedRow();
  change_->setEnabled(selected >= 0);
  remove_->setEnabled(selected >= 0);
  if (selected < 0) {
    boundary_->clear();
    below_->clear();
    return;
  }
  const PiecewiseRow& row = rows_[static_cast<std::size_t>(selected)];
  boundary_->setText(QString::fromStdString(row.Boundary));
  behavior_->setCurrentIndex(row.Behavior);
  below_->setText(QString::fromStdString(row.Definition));
}

std::optional<PiecewiseRow> TForm19::ReadRow() {
  const PiecewiseRow row{boundary_->text().toStdString(), behavior_->currentIndex(),
                         below_->text().toStdString()};
  const char* refusal = nullptr;
  if (row.Boundary.empty()) {
    refusal = kNoBoundaryText;
  } else if (row.Behavior < 0) {
    refusal = kNoBehaviorText;
  } else {
    // A boundary that does not evaluate could not be sorted, and Sctn would fail on it.
    bool undefined = false;
    Evaluate(view_.Environment(), row.Boundary, undefined, constants_, 0);
    if (undefined) refusal = kBoundaryUndefinedText;
    else if (!IsSingleArgument(row.Definition)) refusal = kDefinitionSplitsText;
  }
  if (refusal == nullptr) return row;
  messages_.Warning(refusal, kInvalidInputCaption);
  return std::nullopt;
}

void TForm19::Button_AddClick() {
  const std::optional<PiecewiseRow> row = ReadRow();
  if (!row) return;
  rows_.push_back(*row);
  ShowRows(std::nullopt);
  boundary_->clear();
  below_->clear();
}

void TForm19::Button_ChangeClick() {
  const int selected = SelectedRow();
  if (selected < 0) return;
  const std::optional<PiecewiseRow> row = ReadRow();
  if (!row) return;
  rows_[static_cast<std::size_t>(selected)] = *row;
  ShowRows(static_cast<std::size_t>(selected));
}

void TForm19::Button_RemoveClick() {
  const int selected = SelectedRow();
  if (selected < 0) return;
  rows_.erase(rows_.begin() + selected);
  ShowRows(std::nullopt);
}

void TForm19::Button_OKClick() {
  if (rows_.empty()) {
    accept();
    return;
  }
  const std::string beyond = beyond_->text().toStdString();
  if (!IsSingleArgument(beyond)) {
    messages_.Warning(kDefinitionSplitsText, kInvalidInputCaption);
    beyond_->setFocus();
    return;
  }
  term_.setText(QString::fromStdString(BuildPiecewiseTerm({rows_, beyond})));
  accept();
}

}  // namespace zw
