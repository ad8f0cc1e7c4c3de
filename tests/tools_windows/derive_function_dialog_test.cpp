// The derive-function dialog: the check box rule, deriving from the fields, picking points,
// copying and storing the result as a function.
#include "tools/windows/derive_function_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/evaluate.h"
#include "recording_messages.h"
#include "view/graph_view.h"

namespace zw {
namespace {

class DeriveTest : public ::testing::Test {
 protected:
  DeriveTest() : view(doc, nullptr), dialog(doc, view, nullptr, messages, pickSlot) {
    view.SetSurfaceSize(600, 581);
    view.Hooks.Redraw = [this] { ++redraws; };
  }
  template <typename T>
  T* Find(const QString& name) {
    T* found = dialog.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  QLineEdit* Edit(const QString& name) { return Find<QLineEdit>(QStringLiteral("Edit_") + name); }
  QCheckBox* Box(const char* letter) { return Find<QCheckBox>(QStringLiteral("CheckBox_") + letter); }
  void Known(const char* letter, const char* value) {
    Box(letter)->click();
    Edit(QString::fromUtf8(letter))->setText(QString::fromUtf8(value));
  }
  void Point(int n, const char* x, const char* y) {
    Edit(QStringLiteral("X%1").arg(n))->setText(QString::fromUtf8(x));
    Edit(QStringLiteral("Y%1").arg(n))->setText(QString::fromUtf8(y));
  }
  QString Result() { return Edit(QStringLiteral("Result"))->text(); }
  void Open() {
    dialog.show();  // runs the show step as exec() would
  }

  ProjectDocument doc;
  GraphView view;
  RecordingMessages messages;
  std::int8_t pickSlot = 0;
  TForm16 dialog;
  int redraws = 0;
};

TEST_F(DeriveTest, CheckBoxesEnableTheirFieldsAndOnePointRowPerUnknown) {
  Open();
  auto* label = Find<QLabel>(QStringLiteral("Label_Points"));
  EXPECT_EQ(label->text(), QStringLiteral("3 Punkt(e):"));
  EXPECT_FALSE(Edit(QStringLiteral("A"))->isEnabled());
  Box("A")->click();
  Box("C")->click();
  EXPECT_EQ(label->text(), QStringLiteral("1 Punkt(e):"));
  EXPECT_TRUE(Edit(QStringLiteral("A"))->isEnabled());
  EXPECT_TRUE(Edit(QStringLiteral("X1"))->isEnabled());
  EXPECT_FALSE(Edit(QStringLiteral("Y2"))->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(QStringLiteral("Button_P3"))->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(QStringLiteral("Button_Copy"))->isEnabled());
}

TEST_F(DeriveTest, DerivesFromTheFieldsOrSaysWhyNot) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> known;
    std::vector<std::pair<const char*, const char*>> points;
    const char* result;
  };
  const char* none = "Keine Funktion erfüllt die oben angegebenen Bedingungen.";
  const std::vector<Case> cases = {
      {{}, {{"0", "1"}, {"1", "2"}, {"2", "5"}}, "x^2+1"},
      {{{"A", "1"}}, {{"1", "1"}, {"3", "9"}}, "x^2"},
      {{{"A", "1"}, {"B", "0"}, {"C", "0"}}, {}, "x^2"},
      {{{"B", "0"}, {"C", "0"}}, {{"0", "5"}}, none},
      {{}, {{"1", "1"}, {"1", "2"}, {"2", "3"}}, none},
      {{{"A", "2*A+1"}, {"B", "-3"}}, {{"0", "1"}}, "x^2-3*x+1"},  // fields are expressions
  };
  for (const Case& c : cases) {
    Open();
    for (const auto& [letter, value] : c.known) Known(letter, value);
    for (std::size_t i = 0; i < c.points.size(); ++i) Point(static_cast<int>(i + 1), c.points[i].first, c.points[i].second);
    Find<QPushButton>(QStringLiteral("Button_FindFunction"))->click();
    EXPECT_EQ(Result(), QString::fromUtf8(c.result));
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("Button_Copy"))->isEnabled(),
              std::string(c.result) != none);
    // Shown whole, from its start.
    QLineEdit* field = Edit(QStringLiteral("Result"));
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_GT(field->width(), field->fontMetrics().horizontalAdvance(field->text()));
    dialog.hide();
  }
  Open();
  Point(1, "0", "1");
  Point(2, "1/0", "2");
  Find<QPushButton>(QStringLiteral("Button_FindFunction"))->click();
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, "Überprüfen Sie Ihre Angaben auf Korrektheit.");
  EXPECT_EQ(messages.Messages[0].Caption, "Ungültige oder unvollständige Angaben");
  EXPECT_EQ(Result(), QString());

  // A refusal also takes away the last result, whose inputs no longer hold.
  dialog.hide();
  Open();
  doc.Constants[3] = 1;
  Known("A", "1/D");
  Known("B", "0");
  Known("C", "0");
  Find<QPushButton>(QStringLiteral("Button_FindFunction"))->click();
  ASSERT_EQ(Result(), QStringLiteral("x^2"));
  doc.Constants[3] = 0;
  Find<QPushButton>(QStringLiteral("Button_FindFunction"))->click();
  EXPECT_EQ(messages.Messages.size(), 2u);
  EXPECT_EQ(Result(), QString());
  EXPECT_FALSE(Find<QPushButton>(QStringLiteral("Button_Copy"))->isEnabled());
}

TEST_F(DeriveTest, AResultIsClearedWhenAnInputChangesAndCopiesToTheClipboard) {
  Open();
  Known("A", "1");
  Known("B", "0");
  Known("C", "0");
  auto* copy = Find<QPushButton>(QStringLiteral("Button_Copy"));
  auto* asFunction = Find<QPushButton>(QStringLiteral("Button_AsFunction"));
  Find<QPushButton>(QStringLiteral("Button_FindFunction"))->click();
  EXPECT_FALSE(asFunction->isEnabled());  // no function chosen yet
  Find<QComboBox>(QStringLiteral("ComboBox_Functions"))->setCurrentIndex(2);
  EXPECT_TRUE(asFunction->isEnabled());
  copy->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("x^2"));
  Edit(QStringLiteral("B"))->setText(QStringLiteral("1"));
  EXPECT_EQ(Result(), QString());
  EXPECT_FALSE(copy->isEnabled());
  EXPECT_FALSE(asFunction->isEnabled());
}

TEST_F(DeriveTest, PickingAPointTakesThePointerOrNothingAfterEsc) {
  doc.View.Midpoint = {300, 290};
  doc.View.xScale = doc.View.yScale = 50;
  dialog.PointerPosition = [] { return QPoint(350, 265); };
  Open();
  Point(1, "7", "8");
  Find<QPushButton>(QStringLiteral("Button_P2"))->click();
  EXPECT_EQ(pickSlot, 2);
  EXPECT_FALSE(dialog.isVisible());
  Open();  // the click on the graph opens it again
  EXPECT_EQ(pickSlot, 0);
  EXPECT_EQ(Edit(QStringLiteral("X2"))->text(), QStringLiteral("1"));
  EXPECT_EQ(Edit(QStringLiteral("Y2"))->text(), QStringLiteral("0.5"));
  EXPECT_EQ(Edit(QStringLiteral("X1"))->text(), QStringLiteral("7"));  // the rest stays
  dialog.hide();
  pickSlot = -1;  // Esc in the main window
  Open();
  EXPECT_EQ(pickSlot, 0);
  EXPECT_EQ(Edit(QStringLiteral("X1"))->text(), QStringLiteral("7"));
  dialog.hide();
  Open();  // a fresh opening empties everything
  EXPECT_EQ(Edit(QStringLiteral("X1"))->text(), QString());
}

TEST_F(DeriveTest, StoringTheResultGivesThePointsValuesAndRedrawsDependents) {
  doc.Functions[1].Term = doc.Functions[1].EntryText = "c(x)+1";
  doc.Functions[1].Enabled = true;
  doc.Animations.emplace_back().FrameConstants.resize(1);
  doc.FramesCollected = true;
  // The functions window and the value table hear of the term (and so show and refill).
  int termsTold = 0;
  const ChangeSubscription windows = doc.Changes.Subscribe(
      {.Stage = ChangeStage::Windows,
       .Kinds = {ChangeKind::Term},
       .Changed =
           [&](const DocumentChange& change) {
             ++termsTold;
             EXPECT_EQ(change.Index, 2);
           },
       .StepClosed = {},
       .Saved = {}});
  Open();
  // Coefficients the general format would write as "1E-5" and "1.5E20".
  Known("A", "0.00001");
  Known("B", "0");
  Point(1, "3", "0.00009+1.5*10^20");
  Find<QPushButton>(QStringLiteral("Button_FindFunction"))->click();
  Find<QComboBox>(QStringLiteral("ComboBox_Functions"))->setCurrentIndex(2);
  Find<QPushButton>(QStringLiteral("Button_AsFunction"))->click();
  const FunctionSlot& c = doc.Functions[2];
  EXPECT_EQ(c.Term, Result().toStdString());
  EXPECT_EQ(c.EntryText, c.Term);
  EXPECT_TRUE(c.Enabled);
  EXPECT_EQ(termsTold, 1);
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(doc.Modified);
  EXPECT_FALSE(doc.FramesCollected);
  EXPECT_TRUE(dialog.isVisible());
  const EvalEnvironment env{&doc.Functions, nullptr};
  bool undefined = false;
  const Real three = 3;
  const Real y = Evaluate(env, "0.00009+1.5*10^20", undefined, doc.Constants, Real(0));
  EXPECT_EQ(Evaluate(env, c.Term, undefined, doc.Constants, three), y) << c.Term;
  EXPECT_EQ(Evaluate(env, "b(3)", undefined, doc.Constants, Real(0)), y + 1);
  EXPECT_FALSE(undefined);
}

}  // namespace
}  // namespace zw
