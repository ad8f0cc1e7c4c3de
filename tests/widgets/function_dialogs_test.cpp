// The function properties dialog and the piecewise dialog, driven through their controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <deque>
#include <optional>

#include "widgets/color_choice.h"
#include "widgets/color_swatch.h"
#include "functions/windows/function_properties_dialog.h"
#include "functions/windows/functions_window.h"
#include "functions/windows/piecewise_dialog.h"
#include "persistence/project_file.h"
#include "platform/recording_canvas.h"
#include "recording_messages.h"
#include "scripted_colors.h"

namespace zw {
namespace {

class FunctionDialogsTest : public ::testing::Test {
 protected:
  FunctionDialogsTest()
      : view_(doc_, nullptr),
        functions_(doc_, view_, messages_),
        properties_(doc_, view_, messages_, colors_, functions_) {
    view_.SetSurfaceSize(600, 581);
    view_.Hooks.Redraw = [this] { ++redraws_; };
  }

  template <typename T>
  T* Find(const QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QLineEdit* Field(const QWidget& parent, const char* name) {
    return Find<QLineEdit>(parent, name);
  }
  void Type(const QWidget& parent, const char* name, const char* text) {
    QLineEdit* field = Field(parent, name);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromUtf8(text));
  }
  void Click(const QWidget& parent, const char* name) {
    Find<QPushButton>(parent, name)->click();
  }
  // Opens the properties of slot n as its row's "..." button does, without the modal loop.
  void OpenProperties(int n) {
    properties_.ShowSlot(n);
    properties_.show();
  }
  // Switches the family on with the letter and the three texts (nullptr: left as shown).
  void SetFamily(const char* letter, const char* from, const char* to, const char* step) {
    auto* box = Find<QCheckBox>(properties_, "CheckBox_FunGroup");
    if (!box->isChecked()) box->click();
    auto* letters = Find<QComboBox>(properties_, "ComboBox_Char");
    letters->setCurrentIndex(letter ? letters->findText(QString::fromLatin1(letter)) : -1);
    if (from) Type(properties_, "Edit_From", from);
    if (to) Type(properties_, "Edit_To", to);
    if (step) Type(properties_, "Edit_Increment", step);
  }
  RecordedMessage TakeMessage() {
    EXPECT_EQ(messages_.Messages.size(), 1u);
    RecordedMessage last = messages_.Messages.empty() ? RecordedMessage{} : messages_.Messages.back();
    messages_.Messages.clear();
    return last;
  }
  std::vector<std::uint8_t> Bytes() const { return SaveProjectBytes(doc_); }

  ProjectDocument doc_;
  GraphView view_;
  RecordingMessages messages_;
  ScriptedColors colors_;
  TForm2 functions_;
  TForm3 properties_;
  int redraws_ = 0;
};

TEST_F(FunctionDialogsTest, PropertiesShowTheSlotAndTheRowText) {
  FunctionSlot& slot = doc_.Functions[2];
  slot.EntryText = "x^3";  // typed, not yet committed
  slot.Term = "x^2";
  slot.Color = 0x123456;
  slot.PenStyle = 3;
  slot.Width = 7;
  slot.Family = {true, 'k', 0.00001L, 1.0L / 3, 1.0L / 30};
  functions_.ShowDocument();
  OpenProperties(2);
  EXPECT_EQ(properties_.windowTitle(), QStringLiteral("Eigenschaften der Funktion c(x)"));
  EXPECT_EQ(Field(properties_, "Edit_FunStr")->text(), QStringLiteral("x^3"));
  EXPECT_EQ(Find<ColorSwatch>(properties_, "Shape")->Color(), 0x123456u);
  auto* styles = Find<QComboBox>(properties_, "ComboBox_PenStyle");
  EXPECT_EQ(styles->count(), 5);
  EXPECT_EQ(styles->currentText(), QStringLiteral("Strich - Punkt"));
  EXPECT_EQ(Find<QSpinBox>(properties_, "SpinEdit")->value(), 7);
  auto* letters = Find<QComboBox>(properties_, "ComboBox_Char");
  EXPECT_EQ(letters->count(), 25);
  EXPECT_EQ(letters->findText(QStringLiteral("x")), -1);
  EXPECT_EQ(letters->currentText(), QStringLiteral("k"));
  EXPECT_EQ(Field(properties_, "Edit_From")->text(), QStringLiteral("1E-5"));
  EXPECT_EQ(Field(properties_, "Edit_To")->text(), QStringLiteral("0.333333333333333"));
  EXPECT_TRUE(Field(properties_, "Edit_To")->isEnabled());
  // Switching the family off disables its controls.
  Find<QCheckBox>(properties_, "CheckBox_FunGroup")->click();
  EXPECT_FALSE(letters->isEnabled());
  EXPECT_FALSE(Field(properties_, "Edit_From")->isEnabled());

  // OK without touching the fields keeps the values that the texts do not hold exactly.
  Find<QCheckBox>(properties_, "CheckBox_FunGroup")->click();
  Click(properties_, "Button_OK");
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_EQ(slot.Family.From, 0.00001L);
  EXPECT_EQ(slot.Family.To, 1.0L / 3);
  EXPECT_EQ(slot.Family.Increment, 1.0L / 30);
  EXPECT_EQ(slot.Term, "x^3");  // the row's text is committed
}

// A family in y from 1 to 3 on y*x draws x, 2x and 3x; the row takes the term and its switch
// goes on; the colour, style and width come from the dialog.
TEST_F(FunctionDialogsTest, FamilyDrawsOneGraphPerMemberAndOkStoresEverything) {
  OpenProperties(0);
  Type(properties_, "Edit_FunStr", "y*x");
  colors_.Answers.push_back(0x2040C0);
  Click(properties_, "Button_ChangeColor");
  EXPECT_EQ(colors_.Presets, std::vector<Color>{doc_.Functions[0].Color});
  Find<QComboBox>(properties_, "ComboBox_PenStyle")->setCurrentIndex(1);
  Find<QSpinBox>(properties_, "SpinEdit")->setValue(3);
  SetFamily("y", "1", "3", "1");
  doc_.Modified = false;
  Click(properties_, "Button_OK");
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_FALSE(properties_.isVisible());
  const FunctionSlot& slot = doc_.Functions[0];
  EXPECT_EQ(slot.Term, "y*x");
  EXPECT_TRUE(slot.Enabled);
  EXPECT_EQ(Field(functions_, "Edit_Function0")->text(), QStringLiteral("y*x"));
  EXPECT_EQ(slot.Color, 0x2040C0u);
  EXPECT_EQ(slot.PenStyle, 1);
  EXPECT_EQ(slot.Width, 3);
  EXPECT_TRUE(slot.Family.Active);
  EXPECT_EQ(slot.Family.Parameter, 'y');
  EXPECT_EQ(slot.Family.From, 1);
  EXPECT_EQ(slot.Family.To, 3);
  EXPECT_EQ(slot.Family.Increment, 1);
  EXPECT_TRUE(doc_.Modified);
  EXPECT_GT(redraws_, 0);

  RecordingCanvas canvas;
  view_.DrawGraph(canvas);
  const ViewSettings& v = doc_.View;
  int onLine[4] = {};
  int elsewhere = 0;
  for (const CanvasCall& call : canvas.CallsOf(CallKind::LineTo)) {
    if (call.Pen.Color != 0x2040C0u) continue;
    const CanvasPoint& p = call.Points.back();
    const Real x = (p.X - v.Midpoint.X) / v.xScale;
    const Real y = (v.Midpoint.Y - p.Y) / v.yScale;
    if (std::fabs(x) < 0.2L) continue;   // near the origin the lines meet
    if (p.Y < 0 || p.Y >= 581) continue;  // held at the edge beyond the surface
    const long k = std::lround(static_cast<double>(y / x));
    if (k >= 1 && k <= 3 && std::fabs(y - k * x) <= 2 / v.yScale) ++onLine[k];
    else ++elsewhere;
  }
  EXPECT_GT(onLine[1], 50);
  EXPECT_GT(onLine[2], 50);
  EXPECT_GT(onLine[3], 50);
  EXPECT_EQ(elsewhere, 0);
}

// Every refusal leaves the document as it was (nothing half stored) and the dialog open with
// the user's input; the previous family settings stay.
TEST_F(FunctionDialogsTest, RefusedInputChangesNothingAndKeepsTheDialogOpen) {
  doc_.Functions[1].EntryText = doc_.Functions[1].Term = "a(x)+1";
  doc_.Functions[0].EntryText = doc_.Functions[0].Term = "x";
  doc_.Functions[0].Family = {true, 'k', 0, 4, 2};
  functions_.ShowDocument();
  const char* const kFamily = "Ihre Angaben zur Funktionenschar sind ungültig.";
  const char* const kInvalid = "Ungültige oder unvollständige Angaben";
  struct Case {
    const char* term;
    const char* letter;
    const char* from;
    const char* to;
    const char* step;
    const char* text;  // null: the bound message, whose caption is "Ungültiger Wert"
    const char* caption;
  };
  const Case cases[] = {
      {"b(x)", "k", "0", "4", "2", "Die rekursive Anwendung von Funktionen ist nicht zulässig.",
       "Rekursion"},
      {"k*x", nullptr, "0", "4", "2", kFamily, kInvalid},
      {"k*x", "k", "3", "1", "1", kFamily, kInvalid},
      {"k*x", "k", "1", "3", "0", kFamily, kInvalid},
      {"k*x", "k", "1", "3", "-1", kFamily, kInvalid},
      {"k*x", "k", "1/0", "3", "1", kFamily, kInvalid},
      {"k*x", "k", "1", "3", "", kFamily, kInvalid},
      {"k*x", "k", "1", "y+(", "1", kFamily, kInvalid},
      {"k*x", "k", "10^20", "10^20+5", "1", nullptr, "Ungültiger Wert"},
      {"k*x", "k", "0", "2000", "1", nullptr, "Ungültiger Wert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.from + ".." + c.to + " step " + c.step);
    doc_.Modified = false;
    const std::vector<std::uint8_t> before = Bytes();
    const int redrawsBefore = redraws_;
    OpenProperties(0);
    Type(properties_, "Edit_FunStr", c.term);
    SetFamily(c.letter, c.from, c.to, c.step);
    colors_.Answers.push_back(0x0000FF);
    Click(properties_, "Button_ChangeColor");
    Click(properties_, "Button_OK");
    const RecordedMessage message = TakeMessage();
    EXPECT_EQ(message.Kind, "warning");
    if (c.text) {
      EXPECT_EQ(message.Text, c.text);
    } else {
      EXPECT_FALSE(message.Text.empty());
    }
    EXPECT_EQ(message.Caption, c.caption);
    EXPECT_TRUE(properties_.isVisible());
    EXPECT_EQ(Field(properties_, "Edit_FunStr")->text(), QString::fromLatin1(c.term));
    EXPECT_EQ(Field(properties_, "Edit_From")->text(), QString::fromLatin1(c.from));
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(doc_.Modified);
    EXPECT_EQ(redraws_, redrawsBefore);
    // A recursive term stands in the row, to be mended there too; other refusals leave it.
    const bool recursion = std::string(c.caption) == "Rekursion";
    EXPECT_EQ(Field(functions_, "Edit_Function0")->text(),
              recursion ? QString::fromLatin1(c.term) : QStringLiteral("x"));
    EXPECT_EQ(doc_.Functions[0].EntryText, "x");
    properties_.reject();
    functions_.ShowDocument();
  }
  // The two bounds have their own texts.
  OpenProperties(0);
  SetFamily("k", "10^20", "10^20+5", "1");
  Click(properties_, "Button_OK");
  EXPECT_NE(TakeMessage().Text.find("Schrittweite"), std::string::npos);
  SetFamily("k", "0", "2000", "1");
  Click(properties_, "Button_OK");
  EXPECT_NE(TakeMessage().Text.find("1000"), std::string::npos);
}

// The row's "..." button opens the dialog on its slot; afterwards the row's swatch shows the
// colour the dialog stored.
TEST_F(FunctionDialogsTest, RowButtonOpensTheSlotAndTheSwatchFollows) {
  int opened = -1;
  functions_.OpenProperties = [&](int n) {
    opened = n;
    OpenProperties(n);
    colors_.Answers.push_back(0x00A0B0);
    Click(properties_, "Button_ChangeColor");
    Click(properties_, "Button_OK");
  };
  Click(functions_, "Button_Function5Properties");
  EXPECT_EQ(opened, 5);
  EXPECT_EQ(properties_.windowTitle(), QStringLiteral("Eigenschaften der Funktion f(x)"));
  EXPECT_EQ(doc_.Functions[5].Color, 0x00A0B0u);
  EXPECT_EQ(Find<ColorSwatch>(functions_, "Shape_Function5Color")->Color(), 0x00A0B0u);
  // A cancelled colour choice keeps the swatch.
  OpenProperties(5);
  Click(properties_, "Button_ChangeColor");
  EXPECT_EQ(Find<ColorSwatch>(properties_, "Shape")->Color(), 0x00A0B0u);
}

TEST_F(FunctionDialogsTest, CancelChangesNothing) {
  doc_.Functions[3].EntryText = doc_.Functions[3].Term = "x^2";
  functions_.ShowDocument();
  for (bool modified : {false, true}) {
    doc_.Modified = modified;
    const std::vector<std::uint8_t> before = Bytes();
    OpenProperties(3);
    Type(properties_, "Edit_FunStr", "x^3");
    colors_.Answers.push_back(0x00FF00);
    Click(properties_, "Button_ChangeColor");
    Find<QSpinBox>(properties_, "SpinEdit")->setValue(9);
    SetFamily("c", "1", "2", "1");
    Click(properties_, "Button_Cancel");
    EXPECT_FALSE(properties_.isVisible());
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(doc_.Modified, modified);
    EXPECT_EQ(Field(functions_, "Edit_Function3")->text(), QStringLiteral("x^2"));
  }
}

// Switching the family off resets it; a term cleared through the dialog switches the row off.
TEST_F(FunctionDialogsTest, FamilyOffResetsItAndAnEmptyTermSwitchesTheRowOff) {
  FunctionSlot& slot = doc_.Functions[4];
  slot.EntryText = slot.Term = "k*x";
  slot.Enabled = true;
  slot.Family = {true, 'k', 1, 3, 1};
  functions_.ShowDocument();
  OpenProperties(4);
  Find<QCheckBox>(properties_, "CheckBox_FunGroup")->click();
  Type(properties_, "Edit_FunStr", "");
  Click(properties_, "Button_OK");
  EXPECT_FALSE(slot.Family.Active);
  EXPECT_EQ(slot.Family.Parameter, 0);
  EXPECT_EQ(slot.Family.From, 0);
  EXPECT_EQ(slot.Family.To, 0);
  EXPECT_EQ(slot.Family.Increment, 0);
  EXPECT_EQ(slot.Term, "");
  EXPECT_FALSE(slot.Enabled);
}

class PiecewiseTest : public FunctionDialogsTest {
 protected:
  PiecewiseTest() : piecewise_(properties_.Piecewise()) {
    OpenProperties(0);
  }
  // Opens the piecewise dialog on the properties dialog's term.
  void OpenOn(const char* term) {
    Field(properties_, "Edit_FunStr")->setText(QString::fromUtf8(term));
    piecewise_.ShowTerm();
    piecewise_.show();
  }
  void AddRow(const char* boundary, int behavior, const char* definition) {
    Type(piecewise_, "Edit_Boundary", boundary);
    Find<QComboBox>(piecewise_, "ComboBox_BoundaryBehavior")->setCurrentIndex(behavior);
    Type(piecewise_, "Edit_Exp1", definition);
    Click(piecewise_, "Button_Add");
  }
  QStringList ListRow(int i) {
    QTreeWidgetItem* item = Find<QTreeWidget>(piecewise_, "ListView_SctnDef")->topLevelItem(i);
    if (item == nullptr) return {};
    return {item->text(0), item->text(1), item->text(2)};
  }
  int ListCount() { return Find<QTreeWidget>(piecewise_, "ListView_SctnDef")->topLevelItemCount(); }
  QString Term() { return Field(properties_, "Edit_FunStr")->text(); }

  TForm19& piecewise_;
};

// Tab runs in reading order: the row's buttons come before the definition beyond.
TEST_F(PiecewiseTest, TabFollowsTheReadingOrder) {
  OpenOn("");
  std::vector<QString> order;
  QWidget* start = Find<QTreeWidget>(piecewise_, "ListView_SctnDef");
  for (QWidget* w = start; order.size() < 20; w = w->nextInFocusChain()) {
    if (w->window() == &piecewise_ && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
      order.push_back(w->objectName());
    if (w->nextInFocusChain() == start) break;
  }
  const std::vector<QString> expected = {"ListView_SctnDef", "Edit_Boundary",
                                         "ComboBox_BoundaryBehavior", "Edit_Exp1", "Button_Add",
                                         "Button_Change", "Button_Remove", "Edit_Exp2"};
  ASSERT_GE(order.size(), expected.size());
  EXPECT_EQ(std::vector<QString>(order.begin(), order.begin() + expected.size()), expected);
}

TEST_F(PiecewiseTest, BuildsTheTermFromRowsSortedByTheirBoundaries) {
  OpenOn("");
  EXPECT_FALSE(Find<QPushButton>(piecewise_, "Button_Change")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(piecewise_, "Button_Remove")->isEnabled());
  AddRow("2", 1, "-x");
  EXPECT_EQ(Field(piecewise_, "Edit_Boundary")->text(), QString());
  EXPECT_EQ(Field(piecewise_, "Edit_Exp1")->text(), QString());
  EXPECT_EQ(Find<QComboBox>(piecewise_, "ComboBox_BoundaryBehavior")->currentIndex(), 1);
  AddRow("0", 0, "x");
  AddRow("1/2", 2, "");
  ASSERT_EQ(ListCount(), 3);
  EXPECT_EQ(ListRow(0), (QStringList{"0", "Nicht definiert", "x"}));
  EXPECT_EQ(ListRow(1), (QStringList{"1/2", "Wie größere Werte", "Nicht definiert"}));
  EXPECT_EQ(ListRow(2), (QStringList{"2", "Wie kleinere Werte", "-x"}));
  // Removing the middle row, then the term of the example.
  Find<QTreeWidget>(piecewise_, "ListView_SctnDef")->setCurrentItem(
      Find<QTreeWidget>(piecewise_, "ListView_SctnDef")->topLevelItem(1));
  EXPECT_EQ(Field(piecewise_, "Edit_Boundary")->text(), QStringLiteral("1/2"));
  EXPECT_EQ(Field(piecewise_, "Edit_Exp1")->text(), QString());
  Click(piecewise_, "Button_Remove");
  EXPECT_EQ(ListCount(), 2);
  Type(piecewise_, "Edit_Exp2", "1");
  Click(piecewise_, "Button_OK");
  EXPECT_FALSE(piecewise_.isVisible());
  EXPECT_EQ(Term(), QStringLiteral("Sctn(x,0,0,2,1,x,-x,1)"));
  EXPECT_TRUE(doc_.Functions[0].Term.empty());  // stored only by the properties' OK
  // Read back, the same rows.
  OpenOn("Sctn(x,0,0,2,1,x,-x,1)");
  ASSERT_EQ(ListCount(), 2);
  EXPECT_EQ(ListRow(0), (QStringList{"0", "Nicht definiert", "x"}));
  EXPECT_EQ(ListRow(1), (QStringList{"2", "Wie kleinere Werte", "-x"}));
  EXPECT_EQ(Field(piecewise_, "Edit_Exp2")->text(), QStringLiteral("1"));
}

TEST_F(PiecewiseTest, ChangingARowMovesItToItsPlace) {
  OpenOn("Sctn(x,0,0,2,1,x,-x,1)");
  auto* list = Find<QTreeWidget>(piecewise_, "ListView_SctnDef");
  list->setCurrentItem(list->topLevelItem(0));
  Type(piecewise_, "Edit_Boundary", "3");
  Find<QComboBox>(piecewise_, "ComboBox_BoundaryBehavior")->setCurrentIndex(2);
  Click(piecewise_, "Button_Change");
  EXPECT_EQ(ListRow(0), (QStringList{"2", "Wie kleinere Werte", "-x"}));
  EXPECT_EQ(ListRow(1), (QStringList{"3", "Wie größere Werte", "x"}));
  EXPECT_EQ(Field(piecewise_, "Edit_Boundary")->text(), QStringLiteral("3"));  // still selected
  Click(piecewise_, "Button_OK");
  EXPECT_EQ(Term(), QStringLiteral("Sctn(x,2,1,3,2,-x,x,1)"));
}

TEST_F(PiecewiseTest, ReadsBackOnlyOneWholeSctnCallInX) {
  struct Case {
    const char* term;
    int rows;  // 0: starts empty
  };
  const Case cases[] = {
      {"x^2", 0},
      {"Sctn(x,0,1,x,1)+1", 0},   // text after the closing parenthesis
      {"Sctn(x,0,1,x,1", 0},      // never closed
      {"Sctn(x,0,1,x)", 0},       // 4 arguments
      {"Sctn(y,0,1,x,1)", 0},     // not in x
      {"Sctn( x,0,1,x,1)", 0},    // the first argument is exactly x
      {"sctn(x,0,1,x,1)", 0},
      {"Sctn(x)", 0},
      {" Sctn(x,0,1,x,1) ", 1},   // blanks around the call are trimmed
      {"Sctn(x,1)", 0},           // no boundary: no rows, only the definition beyond
      {"Sctn(x,Max(1,2),1,(x,1),1)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    OpenOn(c.term);
    EXPECT_EQ(ListCount(), c.rows);
  }
  OpenOn("Sctn(x,1)");
  EXPECT_EQ(Field(piecewise_, "Edit_Exp2")->text(), QStringLiteral("1"));
  OpenOn("x^2");
  EXPECT_EQ(Field(piecewise_, "Edit_Exp2")->text(), QString());
  // A behaviour with blanks around its digit keeps its meaning; anything else is 0.
  OpenOn("Sctn(x,0, 2 ,1,7,x,,)");
  ASSERT_EQ(ListCount(), 2);
  EXPECT_EQ(ListRow(0), (QStringList{"0", "Wie größere Werte", "x"}));
  EXPECT_EQ(ListRow(1), (QStringList{"1", "Nicht definiert", "Nicht definiert"}));
}

TEST_F(PiecewiseTest, RefusedRowsAndDefinitionsGiveTheirMessages) {
  const char* const kInvalid = "Ungültige oder unvollständige Angaben";
  struct Case {
    const char* boundary;
    int behavior;
    const char* definition;
    const char* text;  // null: a message of its own that is not one of the two named ones
  };
  const Case cases[] = {
      {"", 1, "x", "Geben Sie den Grenzwert an."},
      {"1", -1, "x", "Wählen Sie, wie sich die Funktion am Grenzwert verhalten soll."},
      {"1,5", 1, "x", nullptr},
      {"(1", 1, "x", nullptr},
      {"1", 1, "x,2", nullptr},
      {"1", 1, "(x", nullptr},
      {"1", 1, "x)+(1", nullptr},
  };
  OpenOn("");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.boundary) + " | " + c.definition);
    AddRow(c.boundary, c.behavior, c.definition);
    const RecordedMessage message = TakeMessage();
    EXPECT_EQ(message.Kind, "warning");
    EXPECT_EQ(message.Caption, kInvalid);
    if (c.text) {
      EXPECT_EQ(message.Text, c.text);
    }
    EXPECT_EQ(ListCount(), 0);
    EXPECT_EQ(Field(piecewise_, "Edit_Boundary")->text(), QString::fromUtf8(c.boundary));
  }
  // The definition beyond is checked on OK; the term stays until it is valid.
  AddRow("1", 1, "Max(x,0)");
  EXPECT_TRUE(messages_.Messages.empty());
  Type(piecewise_, "Edit_Exp2", "x,1");
  Click(piecewise_, "Button_OK");
  EXPECT_EQ(TakeMessage().Caption, kInvalid);
  EXPECT_TRUE(piecewise_.isVisible());
  EXPECT_EQ(Term(), QString());
  Type(piecewise_, "Edit_Exp2", "(x+1)");
  Click(piecewise_, "Button_OK");
  EXPECT_EQ(Term(), QStringLiteral("Sctn(x,1,1,Max(x,0),(x+1))"));
}

TEST_F(PiecewiseTest, OkWithoutRowsAndCancelLeaveTheTerm) {
  OpenOn("x^2");
  Type(piecewise_, "Edit_Exp2", "5");
  Click(piecewise_, "Button_OK");
  EXPECT_EQ(Term(), QStringLiteral("x^2"));
  OpenOn("x^2");
  AddRow("1", 1, "x");
  Click(piecewise_, "Button_Cancel");
  EXPECT_EQ(Term(), QStringLiteral("x^2"));
  // The piecewise term reaches the slot through the properties' OK.
  OpenOn("Sctn(x,0,0,2,1,x,-x,1)");
  Click(piecewise_, "Button_OK");
  Click(properties_, "Button_OK");
  EXPECT_EQ(doc_.Functions[0].Term, "Sctn(x,0,0,2,1,x,-x,1)");
}

}  // namespace
}  // namespace zw
