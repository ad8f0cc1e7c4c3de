#include "functions/windows/functions_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <optional>

#include "widgets/color_swatch.h"
#include "widgets/decimal_point_hint.h"
#include "widgets/field_leave_filter.h"
#include "widgets/stored_value_edit.h"
#include "document/numbers.h"
#include "engine/evaluate.h"
#include "engine/text_utils.h"
#include "platform/qt/accessible_names.h"
#include "platform/qt/qt_canvas.h"

namespace zw {

namespace {

constexpr int kFieldHeight = 21;
constexpr int kLabelSpacing = 3;
constexpr int kScaleLabelSpacing = 8;
constexpr int kFontPixels = 11;
constexpr int kMinFontPixels = 7;

int RowTop(int n) { return 22 * n + 8; }

constexpr const char* kUndrawnTermTip = "Der Term ist im sichtbaren Bereich nirgends definiert.";
constexpr const char* kCutOffTermTip =
    "Die Auswertung des Terms wurde abgebrochen: seine Funktionsaufrufe mit Zufallszahlen oder "
    "eigenen Funktionen verzweigen zu oft (mehr als eine Million Aufrufe je Wert).";
const QColor kUndrawnTermBackground(0xFF, 0xD6, 0xD6);

QString Letter(int n) { return QString(QChar('a' + n)); }

// A label left of its field, `spacing` pixels apart; the & in its text focuses the field.
// A text wider than the room left of the field gets a smaller font instead of being cut off
// at the window's edge.
void AddLabel(QWidget* parent, const QString& text, QWidget* buddy, int spacing) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  label->adjustSize();
  const QRect field = buddy->geometry();
  const int room = field.left() - spacing;
  for (QFont font = label->font(); label->width() > room && font.pixelSize() > kMinFontPixels;) {
    font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
    label->adjustSize();
  }
  label->move(field.left() - spacing - label->width(),
              field.top() + (field.height() - label->height()) / 2);
}

template <typename Field = QLineEdit>
Field* AddField(QWidget* parent, const QString& name, int tag, int left, int top, int width) {
  auto* field = new Field(parent);
  field->setObjectName(name);
  field->setProperty("tag", tag);
  field->setGeometry(left, top, width, kFieldHeight);
  return field;
}

std::array<std::string, kSlotCount> RowTexts(const ProjectDocument& doc) {
  std::array<std::string, kSlotCount> texts;
  for (int i = 0; i < kSlotCount; ++i) texts[i] = doc.Functions[i].EntryText;
  return texts;
}

}  // namespace

TForm2::TForm2(ProjectDocument& doc, GraphView& view, MessageService& messages, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      doc_(doc),
      view_(view),
      messages_(messages) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Funktionen & Optionen"));
  previewTimer_.setSingleShot(true);
  previewTimer_.setInterval(kPreviewDelayMs);
  connect(&previewTimer_, &QTimer::timeout, this, [this] { ShowPreview(previewRow_); });
  QFont small = font();
  small.setPixelSize(kFontPixels);
  setFont(small);
  for (int n = 0; n < kSlotCount; ++n) BuildRow(n);
  BuildBottom();
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::VLine);
  separator->setFrameShadow(QFrame::Sunken);
  separator->setGeometry(kNarrowWidth - 1, 0, 2, kClientHeight);
  ShowDocument();
  slotsShown_ = doc_.Changes.Subscribe(
      {.Stage = ChangeStage::Windows,
       .Kinds = {ChangeKind::Term, ChangeKind::SlotShown, ChangeKind::SlotProperties,
                 ChangeKind::Colors},
       .Changed =
           [this](const DocumentChange& change) {
             if (change.Kind == ChangeKind::Colors) {
               for (int n = 0; n < kSlotCount; ++n) ShowRow(n);
             } else {
               ShowRow(change.Index);
             }
           },
       .StepClosed = {},
       .Saved = {}});
  // Terms taken over all at once are marked once they are drawn.
  loadedDrawn_ = doc_.Changes.Subscribe({.Stage = ChangeStage::AfterPicture,
                                        .Kinds = {ChangeKind::Everything},
                                        .Changed = {},
                                        .StepClosed =
                                            [this](const ChangeStep& step) {
                                              if (step.Kinds.Has(ChangeKind::Everything))
                                                MarkUndrawnTerms();
                                            },
                                        .Saved = {}});
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(0, (screen->geometry().height() - kClientHeight) / 2);
  }
}

void TForm2::BuildRow(int n) {
  Row& row = rows_[n];
  const int top = RowTop(n);
  const QString number = QString::number(n);

  row.enabled = new QCheckBox(this);
  row.enabled->setObjectName(QStringLiteral("CheckBox_Function") + number);
  row.enabled->setProperty("tag", n);
  row.enabled->setGeometry(8, 22 * n + 11, 17, 17);
  connect(row.enabled, &QCheckBox::clicked, this, [this, n] { CheckBox_FunctionClick(n); });
  const QString function = Letter(n) + QStringLiteral("(x)");
  NameControl(row.enabled, function + QStringLiteral(" zeichnen"));

  row.term = AddField(this, QStringLiteral("Edit_Function") + number, n, 64, top, 85);
  AddLabel(this, Letter(n) + QStringLiteral("(x)="), row.term, kLabelSpacing);
  connect(row.term, &QLineEdit::textEdited, this, [this, n](const QString& text) {
    doc_.Functions[n].EntryText = text.toStdString();
    if (!doc_.View.PreviewWhileTyping) return;
    previewRow_ = n;
    previewTimer_.start();
  });
  new QShortcut(QKeySequence(Qt::Key_Escape), row.term, [this, n] { DropPreview(n); },
                Qt::WidgetShortcut);
  new FieldLeaveFilter(row.term, [this, n] { Edit_FunctionExit(n); });

  row.swatch = new ColorSwatch(this);
  row.swatch->setObjectName(QStringLiteral("Shape_Function") + number + QStringLiteral("Color"));
  row.swatch->setProperty("tag", n);
  row.swatch->setGeometry(153, top, 24, 21);
  NameControl(row.swatch, QStringLiteral("Farbe von ") + function);

  row.properties = new QPushButton(QStringLiteral("..."), this);
  row.properties->setObjectName(QStringLiteral("Button_Function") + number +
                                QStringLiteral("Properties"));
  row.properties->setProperty("tag", n);
  row.properties->setGeometry(184, top, 25, 21);
  connect(row.properties, &QPushButton::clicked, this,
          [this, n] { Button_FunctionPropertiesClick(n); });
  NameControl(row.properties, QStringLiteral("Eigenschaften von ") + function,
              QStringLiteral("Farbe, Linie und Funktionenschar von ") + function);

  if (n != kConstantX) BuildConstant(n);
}

void TForm2::BuildConstant(int n) {
  const int top = RowTop(n);
  const QString number = QString::number(n);
  auto* field =
      AddField<StoredValueEdit>(this, QStringLiteral("Edit_Constant") + number, n, 248, top, 65);
  field->ShowValue(0);
  AddLabel(this, Letter(n).toUpper() + QStringLiteral("="), field, kLabelSpacing);
  new FieldLeaveFilter(field, [this, n] { Edit_ConstantExit(n); });
  rows_[n].constant = field;

  QFont arrows = font();
  arrows.setPixelSize(7);
  arrows.setBold(true);
  for (bool up : {true, false}) {
    auto* button = new QToolButton(this);
    const int tag = 2 * n + (up ? 1 : 0);
    button->setObjectName(
        (up ? QStringLiteral("SpeedButton_IncConstant") : QStringLiteral("SpeedButton_DecConstant")) +
        number);
    button->setProperty("tag", tag);
    button->setText(QtCanvas::DisplayText("Webdings", up ? "5" : "6"));
    button->setFont(arrows);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(313, up ? top : top + 11, 23, 10);
    connect(button, &QToolButton::clicked, this, [this, tag] { SpeedButton_ConstantClick(tag); });
    NameControl(button, Letter(n).toUpper() + (up ? QStringLiteral(" um 1 erhöhen")
                                                   : QStringLiteral(" um 1 verringern")),
                up ? QStringLiteral("Pfeil nach oben im Feld") : QStringLiteral("Pfeil nach unten im Feld"));
    // The arrows take no focus; in the field the arrow keys do what they do.
    new QShortcut(QKeySequence(up ? Qt::Key_Up : Qt::Key_Down), field,
                  [this, tag] { SpeedButton_ConstantClick(tag); }, Qt::WidgetShortcut);
  }
}

void TForm2::BuildBottom() {
  constantsButton_ = new QPushButton(this);
  constantsButton_->setObjectName(QStringLiteral("Button_Constants"));
  constantsButton_->setGeometry(8, 591, 203, 25);
  connect(constantsButton_, &QPushButton::clicked, this, [this] { Button_ConstantsClick(); });

  scaleX_ = AddField<StoredValueEdit>(this, QStringLiteral("Edit_ScaleX"), 0, 112, 639, 97);
  AddLabel(this, QStringLiteral("Pixel pro Einheit (&x):"), scaleX_, kScaleLabelSpacing);
  new FieldLeaveFilter(scaleX_, [this] { Edit_ScaleExit(Axis::X); });
  scaleY_ = AddField<StoredValueEdit>(this, QStringLiteral("Edit_ScaleY"), 0, 112, 663, 97);
  AddLabel(this, QStringLiteral("Pixel pro Einheit (&y):"), scaleY_, kScaleLabelSpacing);
  new FieldLeaveFilter(scaleY_, [this] { Edit_ScaleExit(Axis::Y); });

  commentAction_ = new QAction(QStringLiteral("Kommentar"), this);
  commentAction_->setObjectName(QStringLiteral("Action_Comment"));
  commentAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  commentAction_->setShortcutContext(Qt::WindowShortcut);
  addAction(commentAction_);
  connect(commentAction_, &QAction::triggered, this, [this] { Action_CommentExecute(); });
}

void TForm2::ShowDocument() {
  previewTimer_.stop();
  view_.ClearPreview(false);  // the rows show the document's texts again
  for (int n = 0; n < kSlotCount; ++n) {
    const FunctionSlot& slot = doc_.Functions[n];
    rows_[n].term->setText(QString::fromStdString(slot.EntryText));
    rows_[n].enabled->setChecked(slot.Enabled);
    rows_[n].swatch->SetColor(slot.Color);
    if (rows_[n].constant) rows_[n].constant->ShowValue(doc_.Constants[n]);
  }
  ShowScales();
  SetPanelShown(doc_.ConstantsPanelShown);
}

void TForm2::ShowRow(int n) {
  if (n < 0 || n >= kSlotCount) return;
  const FunctionSlot& slot = doc_.Functions[n];
  const QString text = QString::fromStdString(slot.EntryText);
  if (rows_[n].term->text() != text) rows_[n].term->setText(text);
  rows_[n].enabled->setChecked(slot.Enabled);
  rows_[n].swatch->SetColor(slot.Color);
}

void TForm2::ShowScales() {
  scaleX_->ShowValue(doc_.View.xScale);
  scaleY_->ShowValue(doc_.View.yScale);
}

void TForm2::SetPanelShown(bool shown) {
  doc_.ConstantsPanelShown = shown;
  constantsButton_->setText(shown ? QStringLiteral("<<< &Konstanten")
                                  : QStringLiteral("&Konstanten >>>"));
  setFixedSize(shown ? kWideWidth : kNarrowWidth, kClientHeight);
  // Fields cut off by the narrow window would still take Tab and keystrokes.
  for (Row& row : rows_)
    if (row.constant) row.constant->setVisible(shown);
}

void TForm2::closeEvent(QCloseEvent* event) { event->ignore(); }

void TForm2::Button_ConstantsClick() { SetPanelShown(width() == kNarrowWidth); }

void TForm2::Action_CommentExecute() {
  auto* field = qobject_cast<QLineEdit*>(focusWidget());
  if (field == nullptr || field->parent() != this || !OpenComment) return;
  // Function rows file under "Funktionen" as a(x) ...; constants under "Konstanten" as their
  // lower-case letter, and the two scale fields count as constant a.
  const int tag = field->objectName().startsWith(QStringLiteral("Edit_Scale"))
                      ? 0
                      : field->property("tag").toInt();
  const std::string letter(1, static_cast<char>('a' + tag));
  if (field->objectName().startsWith(QStringLiteral("Edit_Function")))
    OpenComment("Funktionen", letter + "(x)");
  else
    OpenComment("Konstanten", letter);
}

void TForm2::CheckBox_FunctionClick(int n) {
  doc_.Functions[n].Enabled = rows_[n].enabled->isChecked();
  doc_.Report({ChangeKind::SlotShown, n});
}

void TForm2::SetCheckBox(int n, bool on) {
  if (rows_[n].enabled->isChecked() == on) return;
  rows_[n].enabled->setChecked(on);
  CheckBox_FunctionClick(n);
}

void TForm2::CommitTerm(int n) {
  FunctionSlot& slot = doc_.Functions[n];
  slot.EntryText = rows_[n].term->text().toStdString();
  slot.Term = slot.EntryText;
}

bool TForm2::CommitPendingTerms() {
  bool committed = true;
  for (int n = 0; n < kSlotCount; ++n) {
    if (rows_[n].term->text().toStdString() == doc_.Functions[n].Term) continue;
    Edit_FunctionExit(n);
    committed = committed && rows_[n].term->text().toStdString() == doc_.Functions[n].Term;
  }
  return committed;
}

void TForm2::TakeTerm(int n, const QString& text) {
  if (rows_[n].term->text() != text) rows_[n].term->setText(text);
  const bool follow = doc_.Functions[n].Term.empty() || text.isEmpty();
  const ChangeHub::Action edit(doc_.Changes);
  CommitTerm(n);
  doc_.Report({ChangeKind::Term, n});
  if (follow) SetCheckBox(n, !doc_.Functions[n].Term.empty());
}

void TForm2::ShowUntakenTerm(int n, const QString& text) {
  rows_[n].term->setText(text);
  rows_[n].term->setModified(true);
}

void TForm2::ShowPreview(int n) {
  if (n < 0 || n >= kSlotCount) return;
  const std::string text = rows_[n].term->text().toStdString();
  if (text == doc_.Functions[n].Term) {
    view_.ClearPreview(true);
  } else {
    // What leaving the field would refuse draws nothing.
    previewRefused_ = HasCycle(RowTexts(doc_), n);
    view_.SetPreview(n, previewRefused_ ? std::string() : text);
  }
  MarkUndrawnTerm(n, TermMarkOf(n));
}

void TForm2::DropPreview(int n) {
  if (!doc_.View.PreviewWhileTyping && view_.PreviewSlot() < 0) return;
  previewTimer_.stop();
  FunctionSlot& slot = doc_.Functions[n];
  slot.EntryText = slot.Term;
  rows_[n].term->setText(QString::fromStdString(slot.Term));
  rows_[n].term->setModified(false);
  view_.ClearPreview(true);
  MarkUndrawnTerm(n, TermMarkOf(n));
}

void TForm2::Edit_FunctionExit(int n) {
  previewTimer_.stop();
  const bool previewed = view_.ClearPreview(false);
  doc_.Functions[n].EntryText = rows_[n].term->text().toStdString();
  if (HasCycle(RowTexts(doc_), n)) {
    if (previewed) view_.Redraw();
    messages_.Warning("Die rekursive Anwendung von Funktionen ist nicht zulässig.", "Rekursion");
    rows_[n].term->setFocus(Qt::OtherFocusReason);
    rows_[n].term->setModified(true);  // not taken: leaving the window checks it again
    return;
  }
  TakeTerm(n, rows_[n].term->text());
  // Read from the samples the redraw has just taken: no further evaluation.
  MarkUndrawnTerm(n, TermMarkOf(n));
}

TForm2::TermMark TForm2::TermMarkOf(int n) const {
  if (n == view_.PreviewSlot())
    return previewRefused_ || view_.PreviewSampled() == SampledGraph::UndefinedEverywhere
               ? TermMark::Undrawn
               : TermMark::None;
  if (view_.Caches().CutOffByCallBound(n)) return TermMark::CutOff;
  return view_.Caches().Sampled(n) == SampledGraph::UndefinedEverywhere ? TermMark::Undrawn
                                                                        : TermMark::None;
}

void TForm2::MarkUndrawnTerms() {
  for (int n = 0; n < kSlotCount; ++n) MarkUndrawnTerm(n, TermMarkOf(n));
}

void TForm2::GraphDrawn() {
  // A mark goes when the picture shows the graph; a cut-off one comes whenever it happens.
  for (int n = 0; n < kSlotCount; ++n) {
    const TermMark mark = TermMarkOf(n);
    if ((marks_[n] != TermMark::None && mark != marks_[n]) || mark == TermMark::CutOff ||
        n == view_.PreviewSlot())
      MarkUndrawnTerm(n, mark);
  }
}

void TForm2::MarkUndrawnTerm(int n, TermMark mark) {
  if (marks_[n] == mark) return;
  marks_[n] = mark;
  QLineEdit* field = rows_[n].term;
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, mark != TermMark::None ? kUndrawnTermBackground
                                                          : this->palette().color(QPalette::Base));
  field->setPalette(palette);
  const char* tip = mark == TermMark::CutOff    ? kCutOffTermTip
                    : mark == TermMark::Undrawn ? kUndrawnTermTip
                                                : "";
  field->setToolTip(QString::fromUtf8(tip));
}

void TForm2::Button_FunctionPropertiesClick(int n) {
  if (!OpenProperties) return;
  OpenProperties(n);
}

void TForm2::Edit_ConstantExit(int n) {
  StoredValueEdit* field = rows_[n].constant;
  if (field == nullptr) return;
  const QString text = field->text();
  const std::optional<Real> value = field->Value(view_.Environment(), doc_.Constants);
  if (!value) HintDecimalPoint(field, text);
  TakeConstant(n, value.value_or(doc_.Constants[n]));
}

void TForm2::TakeConstant(int n, Real value) {
  StoredValueEdit* field = rows_[n].constant;
  if (value == doc_.Constants[n]) {
    field->ShowValue(doc_.Constants[n]);
    return;
  }
  doc_.Constants[n] = value;
  field->TextStandsFor(value);  // a typed 2*3 stays 2*3 until the next leave shows 6
  doc_.Report({ChangeKind::Constant, n});
}

void TForm2::SpeedButton_ConstantClick(int tag) {
  const int n = tag / 2;
  if (n < 0 || n >= kConstantCount || rows_[n].constant == nullptr) return;
  ArrowSteps& arrows = arrowSteps_[n];
  if (!arrows.counting || doc_.Constants[n] != arrows.reached) {
    arrows = ArrowSteps{doc_.Constants[n], doc_.Constants[n], 0, true};
  }
  arrows.steps += (tag & 1) ? 1 : -1;
  arrows.reached = arrows.start + static_cast<Real>(arrows.steps);
  const Real value = arrows.reached;
  rows_[n].constant->ShowValue(value);
  TakeConstant(n, value);
}

void TForm2::Edit_ScaleExit(Axis axis) {
  StoredValueEdit* field = axis == Axis::X ? scaleX_ : scaleY_;
  if (field->ShowsStoredValue()) return;  // nothing typed: the scale stays exactly as it is
  const QString text = field->text();
  if (view_.SetScale(axis, text.toStdString())) {
    field->TextStandsFor(axis == Axis::X ? doc_.View.xScale : doc_.View.yScale);
    return;
  }
  // Refused: this field shows its scale again; the other one keeps what was typed there.
  field->ShowValue(axis == Axis::X ? doc_.View.xScale : doc_.View.yScale);
  HintDecimalPoint(field, text);
}

}  // namespace zw
