#include "tools/windows/curve_examination_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <set>

#include "document/numbers.h"
#include "engine/evaluate.h"
#include "view/cache_invalidation.h"
#include "view/graph_view.h"
#include "view/point_order.h"
#include "view/view_geometry.h"

namespace zw {
namespace {

// A run that takes longer than this shows its progress and the cancel button.
constexpr int kQuietMs = 300;
constexpr int kProgressPollMs = 100;
constexpr const char* kCaption = "Kurvendiskussion";

QString Text(const std::string& s) { return QString::fromStdString(s); }

QTableWidgetItem* Cell(const std::string& text, const std::string& hover = {}) {
  auto* item = new QTableWidgetItem(Text(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (!hover.empty()) item->setToolTip(Text(hover));
  return item;
}

QTableWidgetItem* NumberCell(Real v) { return Cell(FormatGeneral(v), FormatReadBack(v)); }

template <typename Widget>
Widget* Named(Widget* widget, const char* name, const char* accessible) {
  widget->setObjectName(QString::fromUtf8(name));
  widget->setAccessibleName(QString::fromUtf8(accessible));
  return widget;
}

}  // namespace

CurveExaminationWindow::CurveExaminationWindow(ProjectDocument& doc, GraphView& view,
                                               const FunctionLibraries* libraries,
                                               MessageService& messages, QWidget* parent)
    : QWidget(parent, Qt::Tool), doc_(doc), view_(view), libraries_(libraries), messages_(messages) {
  setObjectName(QStringLiteral("CurveExamination"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setFixedSize(kWidth, kHeight);

  auto* functionLabel = new QLabel(QStringLiteral("&Funktion:"), this);
  functionLabel->setGeometry(10, 12, 80, 22);
  function_ = Named(new QComboBox(this), "ComboBox_Function", "Untersuchte Funktion");
  function_->setGeometry(95, 10, 190, 26);
  functionLabel->setBuddy(function_);
  auto* otherLabel = new QLabel(QStringLiteral("&Schnitt mit:"), this);
  otherLabel->setGeometry(300, 12, 80, 22);
  other_ = Named(new QComboBox(this), "ComboBox_Other", "Zweite Funktion für Schnittpunkte");
  other_->setGeometry(385, 10, 165, 26);
  otherLabel->setBuddy(other_);

  auto* fromLabel = new QLabel(QStringLiteral("&von x ="), this);
  fromLabel->setGeometry(10, 48, 80, 22);
  from_ = Named(new QLineEdit(this), "Edit_From", "Anfang des Bereichs");
  from_->setGeometry(95, 46, 130, 26);
  fromLabel->setBuddy(from_);
  auto* toLabel = new QLabel(QStringLiteral("&bis x ="), this);
  toLabel->setGeometry(235, 48, 55, 22);
  to_ = Named(new QLineEdit(this), "Edit_To", "Ende des Bereichs");
  to_->setGeometry(290, 46, 130, 26);
  toLabel->setBuddy(to_);
  auto* visible = Named(new QPushButton(QStringLiteral("Sichtbarer B&ereich"), this),
                        "Button_VisibleRange", "Sichtbarer Bereich");
  visible->setGeometry(430, 45, 120, 28);

  table_ = Named(new QTableWidget(0, 3, this), "Table_Results", "Ergebnisse");
  table_->setGeometry(10, 84, kWidth - 20, 290);
  table_->setHorizontalHeaderLabels({QStringLiteral("Art"), QStringLiteral("x"), QStringLiteral("y")});
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(20);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->setColumnWidth(0, 150);
  table_->setColumnWidth(1, 180);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setWordWrap(false);

  state_ = Named(new QLabel(this), "Label_State", "Stand der Berechnung");
  state_->setGeometry(10, 382, 250, 24);
  progress_ = Named(new QProgressBar(this), "ProgressBar_Examination", "Fortschritt");
  progress_->setGeometry(265, 382, 185, 24);
  progress_->setRange(0, 100);
  progress_->hide();
  cancel_ = Named(new QPushButton(QStringLiteral("Abbre&chen"), this), "Button_Cancel",
                  "Berechnung abbrechen");
  cancel_->setGeometry(460, 380, 90, 28);
  cancel_->hide();

  mark_ = Named(new QCheckBox(QStringLiteral("Im Schaubild &markieren"), this), "CheckBox_Mark",
                "Im Schaubild markieren");
  mark_->setGeometry(10, 440, 180, 26);
  auto* copy = Named(new QPushButton(QStringLiteral("&Kopieren"), this), "Button_Copy", "Kopieren");
  copy->setGeometry(195, 438, 90, 30);
  auto* adopt = Named(new QPushButton(QStringLiteral("Als &Punkte übernehmen"), this), "Button_Adopt",
                      "Als Punkte übernehmen");
  adopt->setGeometry(290, 438, 165, 30);
  auto* close = Named(new QPushButton(QStringLiteral("Schließen"), this), "Button_Close", "Schließen");
  close->setGeometry(460, 438, 90, 30);

  progressTimer_ = new QTimer(this);
  progressTimer_->setInterval(kProgressPollMs);
  connect(progressTimer_, &QTimer::timeout, this, [this] {
    const bool slow = QDateTime::currentMSecsSinceEpoch() - startedAt_ > kQuietMs;
    progress_->setVisible(slow);
    cancel_->setVisible(slow);
    progress_->setValue(static_cast<int>(examination_.Progress() * 100));
  });

  connect(function_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) Recompute();
  });
  connect(other_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) Recompute();
  });
  connect(from_, &QLineEdit::editingFinished, this, &CurveExaminationWindow::RangeEdited);
  connect(to_, &QLineEdit::editingFinished, this, &CurveExaminationWindow::RangeEdited);
  connect(visible, &QPushButton::clicked, this, &CurveExaminationWindow::Button_VisibleRangeClick);
  connect(table_, &QTableWidget::cellClicked, this,
          [this](int row, int) { TableCellClick(row); });
  connect(cancel_, &QPushButton::clicked, this, &CurveExaminationWindow::Button_CancelClick);
  connect(mark_, &QCheckBox::toggled, this, &CurveExaminationWindow::CheckBox_MarkClick);
  connect(copy, &QPushButton::clicked, this, &CurveExaminationWindow::Button_CopyClick);
  connect(adopt, &QPushButton::clicked, this, &CurveExaminationWindow::Button_AdoptClick);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  changes_ = doc_.Changes.Subscribe(
      {.Stage = ChangeStage::Windows,
       .Kinds = {ChangeKind::Term, ChangeKind::Constant, ChangeKind::SlotProperties,
                 ChangeKind::Everything},
       .Changed = [this](const DocumentChange& change) { NoteChange(change); },
       .StepClosed = [this](const ChangeStep&) { StepClosed(); },
       .Saved = {}});
}

CurveExaminationWindow::~CurveExaminationWindow() {
  examination_.Stop();
  // The fields lose the focus while QWidget takes them down, after this part of the window
  // is gone: their editingFinished must not reach it.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void CurveExaminationWindow::Open(std::optional<int> slot) {
  FillFunctionChoices();
  if (slot) {
    const int index = function_->findData(*slot);
    if (index >= 0) {
      filling_ = true;
      function_->setCurrentIndex(index);
      filling_ = false;
    }
  }
  UseVisibleRange();
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
  show();
  raise();
  activateWindow();
  Recompute();
}

void CurveExaminationWindow::FillFunctionChoices() {
  const std::optional<int> chosen = ChosenSlot(), chosenOther = ChosenOther();
  filling_ = true;
  function_->clear();
  other_->clear();
  other_->addItem(QStringLiteral("(keine)"), -1);
  for (int s = 0; s < kSlotCount; ++s) {
    const std::string& term = doc_.Functions[s].Term;
    if (term.empty()) continue;
    const QString caption = QString(QChar('a' + s)) + QStringLiteral("(x) = ") + Text(term);
    function_->addItem(caption, s);
    other_->addItem(caption, s);
  }
  if (chosen) function_->setCurrentIndex(std::max(0, function_->findData(*chosen)));
  other_->setCurrentIndex(chosenOther ? std::max(0, other_->findData(*chosenOther)) : 0);
  filling_ = false;
}

std::optional<int> CurveExaminationWindow::ChosenSlot() const {
  if (function_->currentIndex() < 0) return std::nullopt;
  const int slot = function_->currentData().toInt();
  if (slot < 0 || slot >= kSlotCount || doc_.Functions[slot].Term.empty()) return std::nullopt;
  return slot;
}

std::optional<int> CurveExaminationWindow::ChosenOther() const {
  if (other_->currentIndex() <= 0) return std::nullopt;
  const int slot = other_->currentData().toInt();
  if (slot < 0 || slot >= kSlotCount || doc_.Functions[slot].Term.empty()) return std::nullopt;
  return slot;
}

void CurveExaminationWindow::UseVisibleRange() {
  const WorldRegion visible = VisibleRegion(doc_.View, view_.Surface());
  rangeFrom_ = visible.xFrom;
  rangeTo_ = visible.xTo;
  ShowRange();
}

void CurveExaminationWindow::ShowRange() {
  from_->setText(Text(FormatGeneral(rangeFrom_)));
  to_->setText(Text(FormatGeneral(rangeTo_)));
  from_->setModified(false);
  to_->setModified(false);
}

void CurveExaminationWindow::Button_VisibleRangeClick() {
  UseVisibleRange();
  Recompute();
}

void CurveExaminationWindow::RangeEdited() {
  if (!from_->isModified() && !to_->isModified()) return;
  // A field the user has not changed keeps its value exactly.
  Real values[2] = {rangeFrom_, rangeTo_};
  QLineEdit* fields[2] = {from_, to_};
  const EvalEnvironment& env = view_.Environment();
  for (int k = 0; k < 2; ++k) {
    if (!fields[k]->isModified()) continue;
    bool undefined = true;
    const std::string text = fields[k]->text().toStdString();
    values[k] = Evaluate(env, text, undefined, doc_.Constants, 0);
    if (undefined || !std::isfinite(values[k])) {
      messages_.Warning(k == 0 ? "Der Anfang des Bereichs ist ungültig."
                               : "Das Ende des Bereichs ist ungültig.",
                        kInvalidInputCaption);
      fields[k]->setFocus();
      return;
    }
  }
  if (!(values[0] < values[1])) {
    messages_.Warning("Der Anfang des Bereichs muss kleiner als sein Ende sein.",
                      kInvalidInputCaption);
    return;
  }
  rangeFrom_ = values[0];
  rangeTo_ = values[1];
  from_->setModified(false);
  to_->setModified(false);
  Recompute();
}

void CurveExaminationWindow::Recompute() {
  const std::optional<int> slot = ChosenSlot();
  if (!slot) {
    examination_.Stop();
    progressTimer_->stop();
    rows_.clear();
    table_->setRowCount(0);
    state_->setText(QStringLiteral("Keine Funktion mit Term."));
    ShowMarks();
    return;
  }
  SlotExamination what;
  what.Slot = *slot;
  what.OtherSlot = ChosenOther();
  if (what.OtherSlot == what.Slot) what.OtherSlot.reset();
  what.From = rangeFrom_;
  what.To = rangeTo_;
  what.Columns = std::max(1, view_.Surface().Width);
  state_->setText(QStringLiteral("Berechnung läuft ..."));
  startedAt_ = QDateTime::currentMSecsSinceEpoch();
  run_ = examination_.Start(doc_, libraries_, what,
                            [this](std::uint64_t run, std::vector<MemberAnalysis> results) {
                              QMetaObject::invokeMethod(
                                  this, [this, run, results = std::move(results)]() mutable {
                                    ShowResults(run, std::move(results));
                                  },
                                  Qt::QueuedConnection);
                            });
  progressTimer_->start();
}

void CurveExaminationWindow::ShowResults(std::uint64_t run, std::vector<MemberAnalysis> results) {
  if (run != run_) return;  // a later run replaced it
  progressTimer_->stop();
  progress_->hide();
  cancel_->hide();
  const std::optional<int> slot = ChosenSlot();
  const char letter = slot ? doc_.Functions[*slot].Family.Parameter : 0;
  const bool withOther = ChosenOther().has_value() && ChosenOther() != slot;
  rows_ = ExaminationRows(results, letter, withOther);
  table_->clearSpans();
  table_->setRowCount(static_cast<int>(rows_.size()));
  QFont bold = table_->font();
  bold.setBold(true);
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const ExaminationRow& row = rows_[r];
    for (int c = 0; c < 3; ++c) table_->setItem(r, c, Cell(""));
    switch (row.What) {
      case ExaminationRow::Type::Heading:
      case ExaminationRow::Type::Note: {
        QTableWidgetItem* item = Cell(row.Label, row.Label);
        if (row.What == ExaminationRow::Type::Heading) item->setFont(bold);
        table_->setItem(r, 0, item);
        table_->setSpan(r, 0, 1, 3);
        break;
      }
      default:
        table_->setItem(r, 0, Cell(row.Label));
        for (std::size_t k = 0; k < row.Values.size(); ++k)
          table_->setItem(r, static_cast<int>(k) + 1, NumberCell(row.Values[k]));
    }
  }
  state_->setText(QStringLiteral("Fertig."));
  ShowMarks();
}

void CurveExaminationWindow::Button_CancelClick() {
  examination_.Stop();
  progressTimer_->stop();
  progress_->hide();
  cancel_->hide();
  state_->setText(QStringLiteral("Abgebrochen."));
}

void CurveExaminationWindow::TableCellClick(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const ExaminationRow& r = rows_[row];
  if (r.What != ExaminationRow::Type::Point) return;
  view_.CentreOn(r.Values[0], r.Values[1]);
}

void CurveExaminationWindow::ShowMarks() {
  std::vector<WorldPoint> marks;
  if (mark_->isChecked() && isVisible())
    for (const CurvePoint& p : RowPoints(rows_)) marks.push_back({p.X, p.Y});
  if (marks.empty() && view_.TemporaryMarks().empty()) return;
  view_.SetTemporaryMarks(std::move(marks));
}

void CurveExaminationWindow::CheckBox_MarkClick() { ShowMarks(); }

void CurveExaminationWindow::Button_CopyClick() {
  std::set<int> chosen;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) chosen.insert(index.row());
  std::vector<ExaminationRow> rows;
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
    if (chosen.empty() || chosen.count(r) != 0) rows.push_back(rows_[r]);
  QGuiApplication::clipboard()->setText(Text(CopiedText(rows)));
}

void CurveExaminationWindow::Button_AdoptClick() {
  const std::vector<CurvePoint> points = RowPoints(rows_);
  if (points.empty()) {
    messages_.Information("Es gibt keine Punkte, die übernommen werden könnten.", kCaption);
    return;
  }
  if (points.size() > kMaxAdoptedPoints) {
    messages_.Warning("Es können höchstens " + std::to_string(kMaxAdoptedPoints) +
                          " Punkte auf einmal übernommen werden.",
                      kInvalidInputCaption);
    return;
  }
  std::size_t added = 0;
  {
    // All markers are one step of the undo history.
    const ChangeHub::Action action(doc_.Changes);
    for (const CurvePoint& p : points) {
      TGraphPoint point;
      point.X = FormatReadBack(p.X);
      point.Y = FormatReadBack(p.Y);
      const bool present = std::any_of(doc_.Points.begin(), doc_.Points.end(), [&](const TGraphPoint& q) {
        return q.X == point.X && q.Y == point.Y;
      });
      if (present) continue;
      point.BrushStyle = kFillSolid;
      point.BrushColor = kTemporaryMarkColor;
      doc_.Points.push_back(std::move(point));
      ++added;
    }
    if (added > 0) {
      SortPoints(doc_.Points, view_.Environment(), doc_.Constants);
      doc_.Report({ChangeKind::Points});
    }
  }
  if (added == 0)
    messages_.Information("Alle diese Punkte sind bereits als Punkte vorhanden.", kCaption);
}

void CurveExaminationWindow::NoteChange(const DocumentChange& change) {
  if (!isVisible()) return;
  SlotSet examined;
  if (const std::optional<int> slot = ChosenSlot()) examined.set(static_cast<std::size_t>(*slot));
  if (const std::optional<int> other = ChosenOther()) examined.set(static_cast<std::size_t>(*other));
  switch (change.Kind) {
    case ChangeKind::Term:
      choicesStale_ = true;
      resultsStale_ = resultsStale_ || (SlotsAffectedByTerm(doc_, change.Index) & examined).any();
      break;
    case ChangeKind::Constant:
      resultsStale_ = resultsStale_ || (SlotsAffectedByConstant(doc_, change.Index) & examined).any();
      break;
    case ChangeKind::SlotProperties:
      resultsStale_ = resultsStale_ || (change.Index >= 0 && change.Index < kSlotCount &&
                                        examined.test(static_cast<std::size_t>(change.Index)));
      break;
    default:
      // A project loaded or an undo: the range typed stays, the rest may have changed.
      choicesStale_ = resultsStale_ = true;
  }
}

void CurveExaminationWindow::StepClosed() {
  if (isVisible()) {
    const std::optional<int> slot = ChosenSlot(), other = ChosenOther();
    if (choicesStale_) FillFunctionChoices();
    // A term emptied or a new project can leave other functions chosen.
    if (resultsStale_ || ChosenSlot() != slot || ChosenOther() != other) Recompute();
  }
  resultsStale_ = choicesStale_ = false;
}

void CurveExaminationWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CurveExaminationWindow::hideEvent(QHideEvent* event) {
  examination_.Stop();
  progressTimer_->stop();
  ShowMarks();  // hidden: no markers
  QWidget::hideEvent(event);
}

}  // namespace zw
