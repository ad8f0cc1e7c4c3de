#include "tools/windows/value_table_window.h"

#include <QAction>
#include <QComboBox>
#include <QHideEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

#include "platform/qt/printer.h"
#include "tools/qt/value_grid_model.h"
#include "tools/windows/value_table_export_dialog.h"
#include "tools/value_table_print.h"
#include "platform/qt/accessible_names.h"

namespace zw {

namespace {

constexpr int kUpDownWidth = 17;
constexpr int kLowerHeight = TForm12::kHeight - TForm12::kGridHeight;

// The folding button's arrows: Symbol's 0xAD (up) and 0xAF (down).
const QString kArrowUp = QStringLiteral("\u2191");
const QString kArrowDown = QStringLiteral("\u2193");

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromUtf8(name));
  return button;
}

QLineEdit* Field(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromUtf8(name));
  return field;
}

// Runs a handler on Enter in a field and consumes the key.
class EnterKey : public QObject {
 public:
  EnterKey(QWidget* field, std::function<void()> handler)
      : QObject(field), handler_(std::move(handler)) {
    field->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    handler_();
    return true;
  }

 private:
  std::function<void()> handler_;
};

// The print job's pages for the table printing.
class JobPages : public PrintPages {
 public:
  explicit JobPages(PrintJob& job) : job_(job) {}
  Canvas& Page() override { return job_.Page(); }
  bool NewPage() override { return job_.NewPage(); }

 private:
  PrintJob& job_;
};

}  // namespace

TForm12::TForm12(ProjectDocument& doc, const FunctionLibraries* libraries,
                 MessageService& messages, QWidget* parent)
    : QWidget(parent, Qt::Tool), doc_(doc), messages_(messages), table_(doc, libraries) {
  setObjectName(QStringLiteral("Form12"));
  setWindowTitle(QStringLiteral("Wertetabelle"));
  AskExpression = [this](const std::string& current) -> std::optional<std::string> {
    bool ok = false;
    const QString text = QInputDialog::getText(
        this, QStringLiteral("Änderung des Ausdrucks"),
        QStringLiteral("Geben Sie den gewünschten Ausdruck ein."), QLineEdit::Normal,
        QString::fromStdString(current), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
  };
  ChoosePrinter = [this]() -> Printer* {
    Printer& printer = ProgramPrinter();
    return printer.Choose(this, doc_.FileName) ? &printer : nullptr;
  };

  refill_ = doc_.Changes.Subscribe({.Stage = ChangeStage::Windows,
                                    .Kinds = {ChangeKind::Term, ChangeKind::Constant,
                                              ChangeKind::Everything},
                                    .Changed =
                                        [this](const DocumentChange&) {
                                          if (isVisible()) FillValueTable();
                                        },
                                    .StepClosed = {},
                                    .Saved = {}});
  BuildGrid();
  lowerPart_ = BuildLowerPart();
  lowerPart_->setGeometry(0, kGridHeight, kWidth, kLowerHeight);
  upDown_ = Button("Button_UpDown", "", this);
  upDown_->setText(kArrowUp);
  NameControl(upDown_, QStringLiteral("Eingabebereich ausblenden"));
  connect(upDown_, &QPushButton::clicked, this, &TForm12::Button_UpDownClick);
  export_ = new TForm14(table_, messages_, this);
  export_->CellTexts = [this]() -> const ValueTableTexts& { return model_->Texts(); };

  setFixedSize(kWidth, kHeight);
  grid_->setGeometry(0, 0, kWidth - kUpDownWidth, kGridHeight);
  upDown_->setGeometry(kWidth - kUpDownWidth, 0, kUpDownWidth, kGridHeight);
  // The arrow beside the table comes after it, before the fields below.
  setTabOrder(grid_, upDown_);
  setTabOrder(upDown_, expression_);
}

TForm12::~TForm12() = default;

void TForm12::BuildGrid() {
  model_ = new ValueGridModel(table_, this);
  // A long fill runs beside the window, which says so in its caption.
  connect(model_, &ValueGridModel::FillUnderWayChanged, this, [this](bool underWay) {
    setWindowTitle(underWay ? QStringLiteral("Wertetabelle – Werte werden berechnet …")
                            : QStringLiteral("Wertetabelle"));
  });
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("StringGrid_Values"));
  grid_->setModel(model_);
  NameControl(grid_, QStringLiteral("Wertetabelle"),
              QStringLiteral("Spaltenköpfe: die Ausdrücke; Kontextmenütaste: Spalten, Zeilen und Punkte"));
  // Tab leaves the table; the arrow keys move between its cells.
  grid_->setTabKeyNavigation(false);
  grid_->setShowGrid(true);
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->horizontalHeader()->setDefaultSectionSize(96);
  grid_->horizontalHeader()->setMinimumSectionSize(20);
  grid_->horizontalHeader()->setSectionsMovable(true);
  grid_->horizontalHeader()->setSectionsClickable(true);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TForm12::HeadClick);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionMoved, this,
          [this](int, int oldVisual, int newVisual) { ColumnMoved(oldVisual, newVisual); });

  contextMenu_ = new QMenu(this);
  delCol_ = contextMenu_->addAction(QStringLiteral("Spalte löschen"));
  delCol_->setObjectName(QStringLiteral("MenuItem_DelCol"));
  delRow_ = contextMenu_->addAction(QStringLiteral("Zeile löschen"));
  delRow_->setObjectName(QStringLiteral("MenuItem_DelRow"));
  contextMenu_->addSeparator();
  point_ = contextMenu_->addAction(QStringLiteral("&Punkt erstellen/entfernen"));
  point_->setObjectName(QStringLiteral("MenuItem_Point"));
  connect(delCol_, &QAction::triggered, this, &TForm12::MenuItem_DelColClick);
  connect(delRow_, &QAction::triggered, this, &TForm12::MenuItem_DelRowClick);
  connect(point_, &QAction::triggered, this, &TForm12::MenuItem_PointClick);
  editExpression_ = contextMenu_->addAction(QStringLiteral("&Ausdruck ändern..."));
  editExpression_->setObjectName(QStringLiteral("MenuItem_EditExpression"));
  connect(editExpression_, &QAction::triggered, this, [this] { HeadClick(popupColumn_); });
  for (const QKeySequence& key :
       {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)})
    new QShortcut(key, grid_, [this] { PopupAtCurrentCell(); }, Qt::WidgetShortcut);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = grid_->indexAt(at);
    PopupMenuFor(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
    contextMenu_->popup(grid_->viewport()->mapToGlobal(at));
  });
}

QWidget* TForm12::BuildLowerPart() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel_Ext"));

  auto* expressions = new QGroupBox(QStringLiteral("&Ausdrücke hinzufügen"), panel);
  expressions->setGeometry(8, 4, 250, 62);
  expression_ = new QComboBox(expressions);
  expression_->setObjectName(QStringLiteral("ComboBox_Expression"));
  expression_->setEditable(true);
  expression_->setInsertPolicy(QComboBox::NoInsert);
  for (char c = 'a'; c <= 'z'; ++c) expression_->addItem(QString(QChar(c)) + QStringLiteral("(x)"));
  expression_->setCurrentIndex(-1);
  expression_->setGeometry(10, 26, 140, 24);
  NameControl(expression_, QStringLiteral("Ausdruck"));
  NameControl(expression_->lineEdit(), QStringLiteral("Ausdruck"));
  QPushButton* addExpression = Button("Button_AddExpression", "Hinzufügen", expressions);
  NameControl(addExpression, QStringLiteral("Ausdruck hinzufügen"));
  addExpression->setGeometry(158, 25, 84, 26);
  connect(addExpression, &QPushButton::clicked, this, &TForm12::Button_AddExpressionClick);
  // A keyboard's Enter reaches the combo box, which hands it to its field without passing
  // the field's filters: the key is taken on the combo box, and on the field for keys sent
  // to it directly, once each time.
  new EnterKey(expression_, [this] { Button_AddExpressionClick(); });
  new EnterKey(expression_->lineEdit(), [this] { Button_AddExpressionClick(); });

  auto* single = new QGroupBox(QStringLiteral("Einzelne &x-Werte hinzufügen"), panel);
  single->setGeometry(8, 72, 250, 62);
  oneXValue_ = Field("Edit_OneXValue", single);
  oneXValue_->setGeometry(10, 26, 140, 24);
  NameControl(oneXValue_, QStringLiteral("x-Wert"));
  QPushButton* addX = Button("Button_AddXValue", "Hinzufügen", single);
  NameControl(addX, QStringLiteral("x-Wert hinzufügen"));
  addX->setGeometry(158, 25, 84, 26);
  connect(addX, &QPushButton::clicked, this, &TForm12::Button_AddXValueClick);
  connect(oneXValue_, &QLineEdit::returnPressed, this, &TForm12::Button_AddXValueClick);

  auto* range = new QGroupBox(QStringLiteral("Gruppe von x-Werten hinzufügen"), panel);
  range->setGeometry(266, 4, 300, 130);
  const char* labels[] = {"&Von:", "&Bis:", "Schritt&weite:"};
  const char* names[] = {"Edit_xFrom", "Edit_xTo", "Edit_xIncrement"};
  QLineEdit** fields[] = {&xFrom_, &xTo_, &xIncrement_};
  for (int i = 0; i < 3; ++i) {
    *fields[i] = Field(names[i], range);
    (*fields[i])->setGeometry(100, 24 + 32 * i, 100, 24);
    auto* label = new QLabel(QString::fromUtf8(labels[i]), range);
    label->setBuddy(*fields[i]);
    label->setGeometry(10, 24 + 32 * i, 88, 24);
  }
  QPushButton* addRange = Button("Button_AddXValues", "Hinzufügen", range);
  NameControl(addRange, QStringLiteral("Gruppe von x-Werten hinzufügen"));
  addRange->setGeometry(208, 87, 84, 26);
  connect(addRange, &QPushButton::clicked, this, [this] { Button_AddXValuesClick(false); });
  connect(xIncrement_, &QLineEdit::returnPressed, this, [this] { Button_AddXValuesClick(true); });

  QPushButton* print = Button("Button_Print", "&Drucken", panel);
  print->setGeometry(590, 12, 100, 28);
  connect(print, &QPushButton::clicked, this, &TForm12::Button_PrintClick);
  QPushButton* exportButton = Button("Button_Export", "&Exportieren", panel);
  exportButton->setGeometry(590, 48, 100, 28);
  connect(exportButton, &QPushButton::clicked, this, &TForm12::Button_ExportClick);
  return panel;
}

void TForm12::FillValueTable() { model_->Refill(); }

void TForm12::ShowDocument() { setVisible(doc_.ValueTable.Visible); }

void TForm12::showEvent(QShowEvent* event) {
  doc_.ValueTable.Visible = true;
  FillValueTable();
  QWidget::showEvent(event);
}

void TForm12::hideEvent(QHideEvent* event) {
  // Hiding the window with its owner (the program closing, a minimised main window) keeps
  // the state the project records.
  if (!event->spontaneous()) doc_.ValueTable.Visible = false;
  QWidget::hideEvent(event);
}

void TForm12::ShowMessage(const std::optional<TableMessage>& message) {
  if (message) messages_.Warning(message->Text, message->Caption);
}

void TForm12::Button_AddExpressionClick() {
  const std::optional<TableMessage> refused =
      table_.AddExpression(expression_->currentText().toStdString());
  ShowMessage(refused);
  if (refused) return;
  expression_->setCurrentIndex(-1);
  expression_->clearEditText();
  FillValueTable();
}

void TForm12::Button_AddXValueClick() {
  const std::optional<TableMessage> refused = table_.AddXValue(oneXValue_->text().toStdString());
  ShowMessage(refused);
  if (!refused) oneXValue_->clear();
  FillValueTable();
}

void TForm12::Button_AddXValuesClick(bool byEnter) {
  ShowMessage(table_.AddXRange(xFrom_->text().toStdString(), xTo_->text().toStdString(),
                               xIncrement_->text().toStdString()));
  FillValueTable();
  if (byEnter) {
    xFrom_->clear();
    xTo_->clear();
    xIncrement_->clear();
    xFrom_->setFocus();
  }
}

void TForm12::Button_UpDownClick() {
  folded_ = !folded_;
  lowerPart_->setVisible(!folded_);
  upDown_->setText(folded_ ? kArrowDown : kArrowUp);
  NameControl(upDown_, folded_ ? QStringLiteral("Eingabebereich einblenden")
                               : QStringLiteral("Eingabebereich ausblenden"));
  if (folded_) {
    setMinimumSize(120, 60);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width(), kFoldedHeight);
  } else {
    setFixedSize(kWidth, kHeight);
  }
}

void TForm12::resizeEvent(QResizeEvent* event) {
  const int gridHeight = folded_ ? height() : kGridHeight;
  grid_->setGeometry(0, 0, width() - kUpDownWidth, gridHeight);
  upDown_->setGeometry(width() - kUpDownWidth, 0, kUpDownWidth, gridHeight);
  QWidget::resizeEvent(event);
}

void TForm12::Button_ExportClick() { export_->exec(); }

void TForm12::Button_PrintClick() {
  const ValueTableTexts& texts = model_->Texts();
  if (texts.empty()) {
    messages_.Information("Die Wertetabelle enthält keine Ausdrücke; es gibt nichts zu drucken.",
                          "Wertetabelle drucken");
    return;
  }
  Printer* printer = ChoosePrinter();
  if (printer == nullptr) return;
  const PageMetrics page = printer->Metrics();
  if (!LayoutValueTable(page.Width, page.Height, texts.size(), table_.RowCount()).Fits()) {
    messages_.Warning("Das Papier ist zu klein für eine Spalte und eine Zeile der Wertetabelle.",
                      "Wertetabelle drucken");
    return;
  }
  const std::string title = (MainCaption ? MainCaption() : std::string("Zeichwerk")) +
                            " - Wertetabelle";
  PrintJob job(*printer, title);
  if (!job.Started()) {
    messages_.Warning(job.ErrorText(), "Wertetabelle drucken");
    return;
  }
  JobPages pages(job);
  const bool printed = PrintValueTablePages(pages, job.Metrics().Width, job.Metrics().Height,
                                            title, font().family().toStdString(),
                                            table_.Contents(), texts);
  if (!printed || !job.Finish()) messages_.Warning(job.ErrorText(), "Wertetabelle drucken");
}

void TForm12::PopupMenuFor(int row, int column) {
  popupRow_ = row;
  popupColumn_ = column;
  const bool cell = row >= 0 && column >= 0;
  const bool valueRow = cell && static_cast<std::size_t>(row) < table_.RowCount();
  delCol_->setEnabled(cell);
  delCol_->setText(column == 0 ? QStringLiteral("Alle x-Werte löschen")
                               : QStringLiteral("Spalte löschen"));
  delRow_->setEnabled(valueRow);
  point_->setEnabled(valueRow && column >= 1);
  editExpression_->setEnabled(column >= 1 && static_cast<std::size_t>(column) <= table_.ColumnCount());
}

void TForm12::PopupAtCurrentCell() {
  const QModelIndex index = grid_->currentIndex();
  PopupMenuFor(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
  const QRect cell = index.isValid() ? grid_->visualRect(index) : QRect();
  contextMenu_->popup(grid_->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint()));
}

void TForm12::MenuItem_DelColClick() {
  if (popupColumn_ < 0) return;
  if (popupColumn_ == 0)
    table_.DeleteAllXValues();
  else
    table_.DeleteExpression(static_cast<std::size_t>(popupColumn_ - 1));
  FillValueTable();
}

void TForm12::MenuItem_DelRowClick() {
  if (popupRow_ < 0) return;
  table_.DeleteXValue(static_cast<std::size_t>(popupRow_));
  FillValueTable();
}

void TForm12::MenuItem_PointClick() {
  if (popupRow_ < 0 || popupColumn_ < 1) return;
  table_.TogglePoint(static_cast<std::size_t>(popupRow_),
                     static_cast<std::size_t>(popupColumn_ - 1));
}

void TForm12::HeadClick(int column) {
  if (column < 1 || static_cast<std::size_t>(column) > table_.ColumnCount()) return;
  const auto index = static_cast<std::size_t>(column - 1);
  const std::optional<std::string> text = AskExpression(table_.Contents().Expressions[index]);
  if (!text) return;
  table_.ReplaceExpression(index, *text);
  FillValueTable();
}

void TForm12::ColumnMoved(int oldVisual, int newVisual) {
  QHeaderView* header = grid_->horizontalHeader();
  // The grid keeps its columns in document order: the move is taken back on the header and,
  // unless it touched the x column, made in the document instead.
  {
    const QSignalBlocker blocker(header);
    header->moveSection(newVisual, oldVisual);
  }
  if (oldVisual == 0 || newVisual == 0) return;
  table_.MoveExpression(static_cast<std::size_t>(oldVisual - 1),
                        static_cast<std::size_t>(newVisual - 1));
  FillValueTable();
}

}  // namespace zw
