#include "functions/windows/function_properties_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "widgets/color_choice.h"
#include "widgets/color_swatch.h"
#include "widgets/dialog_buttons.h"
#include "functions/windows/functions_window.h"
#include "widgets/pen_style_names.h"
#include "functions/windows/piecewise_dialog.h"
#include "widgets/stored_value_edit.h"
#include "engine/text_utils.h"
#include "document/value_limits.h"
#include "platform/message_service.h"
#include "view/curves.h"

namespace zw {

namespace {

constexpr const char* kRecursionText = "Die rekursive Anwendung von Funktionen ist nicht zulässig.";
constexpr const char* kRecursionCaption = "Rekursion";
constexpr const char* kFamilyText = "Ihre Angaben zur Funktionenschar sind ungültig.";
constexpr const char* kBoundCaption = "Ungültiger Wert";
constexpr const char* kTooManyMembersText =
    "Die Funktionenschar hätte mehr als 1000 Graphen. Wählen Sie eine größere Schrittweite "
    "oder einen kleineren Bereich.";
static_assert(kMaxFamilyMembers == 1000, "the message names the renderer's limit");
constexpr const char* kVanishingStepText =
    "Die Schrittweite ist gegenüber den Parameterwerten zu klein: sie ändert den Wert des "
    "Parameters nicht. Wählen Sie eine größere Schrittweite.";

QLabel* Label(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setBuddy(buddy);
  return label;
}

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TForm3::TForm3(ProjectDocument& doc, GraphView& view, MessageService& messages,
               ColorChoice& colors, TForm2& functions)
    : QDialog(&functions),
      doc_(doc),
      view_(view),
      messages_(messages),
      colors_(colors),
      functions_(functions) {
  setObjectName(QStringLiteral("Form3"));
  setModal(true);

  term_ = Named(new QLineEdit(this), "Edit_FunStr");
  term_->setMinimumWidth(260);
  auto* piecewiseButton = Named(
      new QPushButton(QStringLiteral("&Abschnittsweise definieren..."), this), "Button_DefBySctn");
  connect(piecewiseButton, &QPushButton::clicked, this, &TForm3::Button_DefBySctnClick);

  swatch_ = Named(new ColorSwatch(this), "Shape");
  swatch_->setFixedSize(40, 21);
  auto* colorButton = Named(new QPushButton(QStringLiteral("Ä&ndern"), this), "Button_ChangeColor");
  connect(colorButton, &QPushButton::clicked, this, &TForm3::Button_ChangeColorClick);
  penStyle_ = Named(new QComboBox(this), "ComboBox_PenStyle");
  for (const char* style : kPenStyleNames) penStyle_->addItem(QString::fromUtf8(style));
  width_ = Named(new QSpinBox(this), "SpinEdit");
  width_->setRange(limits::kMinFunctionWidth, limits::kMaxWidth);

  family_ = Named(new QCheckBox(QStringLiteral("Funktionen&schar"), this), "CheckBox_FunGroup");
  connect(family_, &QCheckBox::clicked, this, &TForm3::CheckBox_FunGroupClick);
  parameter_ = Named(new QComboBox(this), "ComboBox_Char");
  for (char c = 'a'; c <= 'z'; ++c)
    if (c != 'x') parameter_->addItem(QString(QChar(c)));
  from_ = Named(new StoredValueEdit(this), "Edit_From");
  to_ = Named(new StoredValueEdit(this), "Edit_To");
  increment_ = Named(new StoredValueEdit(this), "Edit_Increment");

  auto* grid = new QGridLayout;
  grid->addWidget(Label("&Term:", term_, this), 0, 0);
  grid->addWidget(term_, 0, 1, 1, 3);
  grid->addWidget(piecewiseButton, 1, 1, 1, 3, Qt::AlignLeft);
  grid->addWidget(Label("Farbe:", colorButton, this), 2, 0);
  grid->addWidget(swatch_, 2, 1);
  grid->addWidget(colorButton, 2, 2, Qt::AlignLeft);
  grid->addWidget(Label("Linien&art:", penStyle_, this), 3, 0);
  grid->addWidget(penStyle_, 3, 1, 1, 2);
  grid->addWidget(Label("&Dicke:", width_, this), 4, 0);
  grid->addWidget(width_, 4, 1);
  grid->addWidget(family_, 5, 0, 1, 4);
  familyLabels_ = {Label("&Parameter:", parameter_, this), Label("&Von:", from_, this),
                   Label("&Bis:", to_, this), Label("Schritt&weite:", increment_, this)};
  grid->addWidget(familyLabels_[0], 6, 0);
  grid->addWidget(parameter_, 6, 1);
  grid->addWidget(familyLabels_[1], 7, 0);
  grid->addWidget(from_, 7, 1, 1, 2);
  grid->addWidget(familyLabels_[2], 8, 0);
  grid->addWidget(to_, 8, 1, 1, 2);
  grid->addWidget(familyLabels_[3], 9, 0);
  grid->addWidget(increment_, 9, 1, 1, 2);
  grid->setColumnStretch(3, 1);

  const DialogButtons buttons = AddOkCancelButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &TForm3::Button_OKClick);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  piecewise_ = new TForm19(*term_, view_, doc_.Constants, messages_, this);
}

void TForm3::Open(int slot) {
  ShowSlot(slot);
  exec();
}

void TForm3::ShowSlot(int slot) {
  slot_ = slot;
  setProperty("tag", slot);
  const FunctionSlot& s = doc_.Functions[slot];
  setWindowTitle(QStringLiteral("Eigenschaften der Funktion %1(x)").arg(QChar('a' + slot)));
  term_->setText(QString::fromStdString(s.EntryText));
  swatch_->SetColor(s.Color);
  penStyle_->setCurrentIndex(s.PenStyle <= limits::kMaxFunctionPenStyle ? s.PenStyle : 0);
  width_->setValue(s.Width);
  family_->setChecked(s.Family.Active);
  parameter_->setCurrentIndex(parameter_->findText(QString(QChar(s.Family.Parameter))));
  if (s.Family.Parameter == 0) parameter_->setCurrentIndex(-1);
  from_->ShowValue(s.Family.From);
  increment_->ShowValue(s.Family.Increment);
  to_->ShowValue(s.Family.To);
  CheckBox_FunGroupClick();
  term_->setFocus();
}

void TForm3::CheckBox_FunGroupClick() {
  // The labels go grey with their fields, and so do their shortcuts: "&Bis:" would
  // otherwise share Alt+B with "Ab&brechen" while there is nothing to edit.
  const bool on = family_->isChecked();
  for (QWidget* w : familyLabels_) w->setEnabled(on);
  for (QWidget* w : std::initializer_list<QWidget*>{parameter_, from_, to_, increment_})
    w->setEnabled(on);
}

void TForm3::Button_ChangeColorClick() { ChooseSwatchColor(colors_, *swatch_, this); }

void TForm3::Button_DefBySctnClick() { piecewise_->Open(); }

std::optional<FunctionFamily> TForm3::ReadFamily() {
  FunctionFamily family;  // switched off: all reset
  if (!family_->isChecked()) return family;
  const EvalEnvironment& env = view_.Environment();
  const std::optional<Real> from = from_->Value(env, doc_.Constants);
  const std::optional<Real> increment = increment_->Value(env, doc_.Constants);
  const std::optional<Real> to = to_->Value(env, doc_.Constants);
  // The loader takes only finite values: the dialog stores nothing it would refuse.
  if (parameter_->currentIndex() < 0 || !from || !increment || !to || !std::isfinite(*from) ||
      !std::isfinite(*to) || !(*to >= *from) || !limits::PositiveFinite(*increment)) {
    messages_.Warning(kFamilyText, kInvalidInputCaption);
    return std::nullopt;
  }
  family.Active = true;
  family.Parameter = parameter_->currentText().toLatin1().at(0);
  family.From = *from;
  family.Increment = *increment;
  family.To = *to;
  if (FamilyMemberCount(family) == 0) {
    const bool vanishes = *from + *increment == *from || *to + *increment == *to;
    messages_.Warning(vanishes ? kVanishingStepText : kTooManyMembersText, kBoundCaption);
    return std::nullopt;
  }
  return family;
}

void TForm3::Button_OKClick() {
  const int n = slot_;
  const QString text = term_->text();
  std::array<std::string, kSlotCount> texts;
  for (int i = 0; i < kSlotCount; ++i) texts[i] = doc_.Functions[i].EntryText;
  texts[n] = text.toStdString();
  if (HasCycle(texts, n)) {
    // The row shows what was typed here, so it can be mended there as well.
    functions_.ShowUntakenTerm(n, text);
    messages_.Warning(kRecursionText, kRecursionCaption);
    term_->setFocus();
    return;
  }
  const std::optional<FunctionFamily> family = ReadFamily();
  if (!family) return;

  // Everything is valid: the slot takes it all.
  {
    const ChangeHub::Action edit(doc_.Changes);
    FunctionSlot& slot = doc_.Functions[n];
    slot.Family = *family;
    slot.Color = swatch_->Color();
    slot.PenStyle = static_cast<std::uint8_t>(penStyle_->currentIndex());
    slot.Width = width_->value();
    doc_.Report({ChangeKind::SlotProperties, n});
    functions_.TakeTerm(n, text);
  }
  accept();
}

}  // namespace zw
