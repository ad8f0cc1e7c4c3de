#include "functions/windows/functions_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/qt/qt_canvas.h"
#include "recording_messages.h"

namespace zw {
namespace {

class FunctionsWindowTest : public ::testing::Test {
 protected:
  FunctionsWindowTest() : view_(doc_, nullptr), window_(doc_, view_, messages_) {
    view_.SetSurfaceSize(600, 581);
    view_.Hooks.ScalesChanged = [this] { window_.ShowScales(); };
    view_.Hooks.Redraw = [this] { ++redraws_; };
  }

  template <typename T>
  T* Find(const QString& name) {
    T* found = window_.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  QLineEdit* Term(int n) { return Find<QLineEdit>(QStringLiteral("Edit_Function%1").arg(n)); }
  QCheckBox* Box(int n) { return Find<QCheckBox>(QStringLiteral("CheckBox_Function%1").arg(n)); }
  QLineEdit* Constant(int n) {
    return Find<QLineEdit>(QStringLiteral("Edit_Constant%1").arg(n));
  }
  // Types the text over the field's content and presses Enter, which leaves the field.
  static void Enter(QLineEdit* field, const QString& text) {
    field->selectAll();
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
    else QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  // Renders the screen picture so that the caches fill.
  void Draw() {
    QImage image(600, 581, QImage::Format_RGB32);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    view_.DrawGraph(canvas);
  }
  bool Cached(int slot, int column) {
    CachedSample* sample = view_.Caches().Graph(slot).At(column);
    return sample != nullptr && sample->Filled;
  }

  ProjectDocument doc_;
  GraphView view_;
  RecordingMessages messages_;
  TForm2 window_;
  int redraws_ = 0;
};

TEST_F(FunctionsWindowTest, BuildsTheRowsWithTheirNames) {
  for (int n = 0; n < kSlotCount; ++n) {
    Term(n);
    Box(n);
    Find<QWidget>(QStringLiteral("Shape_Function%1Color").arg(n));
    Find<QPushButton>(QStringLiteral("Button_Function%1Properties").arg(n));
    const bool hasConstant = n != kConstantX;
    EXPECT_EQ(window_.findChild<QLineEdit*>(QStringLiteral("Edit_Constant%1").arg(n)) != nullptr,
              hasConstant);
    if (!hasConstant) continue;
    auto* inc = Find<QToolButton>(QStringLiteral("SpeedButton_IncConstant%1").arg(n));
    auto* dec = Find<QToolButton>(QStringLiteral("SpeedButton_DecConstant%1").arg(n));
    EXPECT_EQ(inc->property("tag").toInt(), 2 * n + 1);
    EXPECT_EQ(dec->property("tag").toInt(), 2 * n);
    EXPECT_EQ(Constant(n)->text(), QStringLiteral("0"));
  }
  EXPECT_EQ(Term(3)->geometry(), QRect(64, 22 * 3 + 8, 85, 21));
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Funktionen & Optionen"));
  EXPECT_EQ(window_.size(), QSize(216, 688));
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("Edit_ScaleX"))->text(), QStringLiteral("50"));
  // Every label is whole: inside the window and left of its field.
  for (const QLabel* label : window_.findChildren<QLabel*>()) {
    EXPECT_GE(label->geometry().left(), 0) << label->text().toStdString();
    EXPECT_LT(label->geometry().right(), label->buddy()->geometry().left())
        << label->text().toStdString();
  }
}

TEST_F(FunctionsWindowTest, CommittingATermFollowsTheSwitchOnlyForEmptyRows) {
  struct Step {
    const char* text;
    bool switchBefore;  // set by the user before leaving
    bool switchAfter;
  };
  const Step steps[] = {
      {"x^2", false, true},   // typed into an empty row: on
      {"x^3", false, false},  // a change of a non-empty term keeps the user's choice
      {"x^4", true, true},
      {"", true, false},      // cleared: off
  };
  for (const Step& step : steps) {
    Box(0)->setChecked(step.switchBefore);
    doc_.Functions[0].Enabled = step.switchBefore;
    doc_.Modified = false;
    Enter(Term(0), QString::fromUtf8(step.text));
    EXPECT_EQ(doc_.Functions[0].Term, step.text);
    EXPECT_EQ(doc_.Functions[0].EntryText, step.text);
    EXPECT_EQ(doc_.Functions[0].Enabled, step.switchAfter) << step.text;
    EXPECT_EQ(Box(0)->isChecked(), step.switchAfter) << step.text;
    EXPECT_TRUE(doc_.Modified);
  }
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_GT(redraws_, 0);
}

TEST_F(FunctionsWindowTest, RecursionIsRefusedWithItsMessage) {
  Enter(Term(1), QStringLiteral("a(x)+1"));
  Enter(Term(0), QStringLiteral("sin(x)"));
  for (const char* text : {"a(x)", "b(x)"}) {
    messages_.Messages.clear();
    Enter(Term(0), QString::fromUtf8(text));
    ASSERT_EQ(messages_.Messages.size(), 1u) << text;
    EXPECT_EQ(messages_.Messages[0].Kind, "warning");
    EXPECT_EQ(messages_.Messages[0].Text,
              "Die rekursive Anwendung von Funktionen ist nicht zulässig.");
    EXPECT_EQ(messages_.Messages[0].Caption, "Rekursion");
    EXPECT_EQ(doc_.Functions[0].Term, "sin(x)");
    EXPECT_EQ(Term(0)->text(), QString::fromUtf8(text));  // the text stays in the field
  }
}

TEST_F(FunctionsWindowTest, LeavingTheFieldCommitsLikeEnter) {
  window_.show();
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  Term(2)->setFocus();
  QTest::keyClicks(Term(2), QStringLiteral("2*x"));
  Term(3)->setFocus();
  EXPECT_EQ(doc_.Functions[2].Term, "2*x");
  EXPECT_TRUE(doc_.Functions[2].Enabled);
}

TEST_F(FunctionsWindowTest, ConstantFieldsEvaluateAndRestore) {
  const int c = 2;  // C
  Enter(Constant(c), QStringLiteral("2*3"));
  EXPECT_EQ(doc_.Constants[c], 6);
  EXPECT_EQ(Constant(c)->text(), QStringLiteral("2*3"));  // kept as typed
  Enter(Constant(c), QStringLiteral("2*3"));
  EXPECT_EQ(Constant(c)->text(), QStringLiteral("6"));  // unchanged value: rewritten
  Enter(Constant(c), QStringLiteral("1/0"));
  EXPECT_EQ(doc_.Constants[c], 6);
  EXPECT_EQ(Constant(c)->text(), QStringLiteral("6"));
}

TEST_F(FunctionsWindowTest, IncrementAndDecrementButtons) {
  const int b = 1;
  Enter(Constant(b), QStringLiteral("2.5"));
  doc_.Modified = false;
  const int before = redraws_;
  QTest::mouseClick(Find<QToolButton>(QStringLiteral("SpeedButton_IncConstant1")), Qt::LeftButton);
  EXPECT_EQ(doc_.Constants[b], 3.5L);
  EXPECT_EQ(Constant(b)->text(), QStringLiteral("3.5"));
  EXPECT_TRUE(doc_.Modified);
  EXPECT_GT(redraws_, before);
  window_.SpeedButton_ConstantClick(2 * b);
  window_.SpeedButton_ConstantClick(2 * b);
  EXPECT_EQ(doc_.Constants[b], 1.5L);
  EXPECT_EQ(Constant(b)->text(), QStringLiteral("1.5"));
  // The arrows take no focus; the arrow keys in the field step the same way.
  window_.Button_ConstantsClick();  // the constants shown
  window_.show();
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  Constant(b)->setFocus();
  QTest::keyClick(Constant(b), Qt::Key_Up);
  QTest::keyClick(Constant(b), Qt::Key_Up);
  QTest::keyClick(Constant(b), Qt::Key_Down);
  EXPECT_EQ(doc_.Constants[b], 2.5L);
  EXPECT_EQ(Constant(b)->text(), QStringLiteral("2.5"));
  EXPECT_EQ(doc_.Constants[b + 1], 0);
}

// The general format shows 1E-5 and 0.333333333333333, which read back as E - 5 and as a
// different number: a field the user did not change keeps the stored value itself.
TEST_F(FunctionsWindowTest, StoredValuesSurviveTabbingAndTheArrowButtons) {
  const int a = 0;
  const int b = 1;
  for (const char* typed : {"0.00001", "1/3", "-1/10^300", "2^70+1/7"}) {
    SCOPED_TRACE(typed);
    Enter(Constant(a), QString::fromUtf8(typed));
    window_.ShowDocument();  // as after loading: the field shows the general format
    const Real stored = doc_.Constants[a];
    doc_.Modified = false;
    Enter(Constant(a), Constant(a)->text());  // the same text typed again
    Constant(a)->setFocus();
    Constant(b)->setFocus();  // tabbed through
    EXPECT_EQ(doc_.Constants[a], stored);
    EXPECT_FALSE(doc_.Modified);
    window_.SpeedButton_ConstantClick(2 * a + 1);
    EXPECT_EQ(doc_.Constants[a], stored + 1);
    window_.SpeedButton_ConstantClick(2 * a);
    EXPECT_EQ(doc_.Constants[a], stored);
    window_.SpeedButton_ConstantClick(2 * a);
    window_.SpeedButton_ConstantClick(2 * a);
    EXPECT_EQ(doc_.Constants[a], stored - 2);
    window_.SpeedButton_ConstantClick(2 * a + 1);
    window_.SpeedButton_ConstantClick(2 * a + 1);
    EXPECT_EQ(doc_.Constants[a], stored);
  }
  // A value set in between starts the count afresh from that value.
  Enter(Constant(a), QStringLiteral("10"));
  window_.SpeedButton_ConstantClick(2 * a + 1);
  EXPECT_EQ(doc_.Constants[a], 11);

  auto* scaleX = Find<QLineEdit>(QStringLiteral("Edit_ScaleX"));
  Enter(scaleX, QStringLiteral("0.00001"));
  window_.ShowScales();
  ASSERT_EQ(scaleX->text(), QStringLiteral("1E-5"));
  Enter(scaleX, QStringLiteral("1E-5"));
  EXPECT_EQ(doc_.View.xScale, 0.00001L);
  // Typed again after another value, the shown text stands for the value it was typed for.
  Enter(scaleX, QStringLiteral("40"));
  Enter(scaleX, QStringLiteral("1/3"));
  EXPECT_EQ(doc_.View.xScale, 1.0L / 3);
  Enter(scaleX, QStringLiteral("40"));
  EXPECT_EQ(doc_.View.xScale, 40);
}

TEST_F(FunctionsWindowTest, ChangingAConstantClearsTheCachesOfItsUsers) {
  Enter(Term(0), QStringLiteral("C*x"));
  Enter(Term(1), QStringLiteral("a(x)+1"));
  Enter(Term(3), QStringLiteral("x^2"));
  Draw();
  ASSERT_TRUE(Cached(0, 10) && Cached(1, 10) && Cached(3, 10));
  Enter(Constant(2), QStringLiteral("4"));
  EXPECT_FALSE(Cached(0, 10));
  EXPECT_FALSE(Cached(1, 10));
  EXPECT_TRUE(Cached(3, 10));
  // Editing a term clears it and its callers.
  Draw();
  Enter(Term(0), QStringLiteral("C*x+1"));
  EXPECT_FALSE(Cached(0, 10));
  EXPECT_FALSE(Cached(1, 10));
  EXPECT_TRUE(Cached(3, 10));
}

TEST_F(FunctionsWindowTest, ScaleFieldsRefuseNonPositiveValues) {
  auto* scaleX = Find<QLineEdit>(QStringLiteral("Edit_ScaleX"));
  auto* scaleY = Find<QLineEdit>(QStringLiteral("Edit_ScaleY"));
  Enter(scaleY, QStringLiteral("2*25"));  // taken; the field keeps the text as typed
  for (const char* text : {"0", "-5", "1/0", "y+"}) {
    Enter(scaleX, QString::fromUtf8(text));
    EXPECT_EQ(doc_.View.xScale, 50) << text;
    EXPECT_EQ(scaleX->text(), QStringLiteral("50")) << text;
    EXPECT_EQ(scaleY->text(), QStringLiteral("2*25")) << text;  // only the left field reverts
  }
  doc_.View.Midpoint.X = 100;
  Enter(scaleX, QStringLiteral("50*2"));
  EXPECT_EQ(doc_.View.xScale, 100);
  EXPECT_EQ(doc_.View.Midpoint.X, -100);
  EXPECT_EQ(scaleX->text(), QStringLiteral("50*2"));
}

TEST_F(FunctionsWindowTest, CommentCommandNamesTheFocusedField) {
  struct Case {
    const char* field;
    const char* key;  // nullptr: no comment opens
    const char* caption;
  };
  const Case cases[] = {
      {"Edit_Function2", "Funktionen", "c(x)"},
      {"Edit_Function25", "Funktionen", "z(x)"},
      {"Edit_Constant4", "Konstanten", "e"},
      {"Edit_ScaleX", "Konstanten", "a"},  // the scales count as constant a
      {"Edit_ScaleY", "Konstanten", "a"},
      {"CheckBox_Function1", nullptr, nullptr},
  };
  auto* action = Find<QAction>(QStringLiteral("Action_Comment"));
  EXPECT_EQ(action->text(), QStringLiteral("Kommentar"));
  EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
  std::vector<std::pair<std::string, std::string>> opened;
  window_.OpenComment = [&](const std::string& key, const std::string& caption) {
    opened.emplace_back(key, caption);
  };
  for (const Case& c : cases) {
    opened.clear();
    Find<QWidget>(QString::fromUtf8(c.field))->setFocus();
    action->trigger();
    if (c.key == nullptr) {
      EXPECT_TRUE(opened.empty()) << c.field;
      continue;
    }
    ASSERT_EQ(opened.size(), 1u) << c.field;
    EXPECT_EQ(opened[0], (std::pair<std::string, std::string>{c.key, c.caption})) << c.field;
  }
}

TEST_F(FunctionsWindowTest, ConstantsPanelAndCloseRefusal) {
  auto* button = Find<QPushButton>(QStringLiteral("Button_Constants"));
  EXPECT_EQ(button->text(), QStringLiteral("&Konstanten >>>"));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(window_.width(), 345);
  EXPECT_EQ(button->text(), QStringLiteral("<<< &Konstanten"));
  EXPECT_TRUE(doc_.ConstantsPanelShown);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(window_.width(), 216);
  EXPECT_FALSE(doc_.ConstantsPanelShown);

  window_.show();
  EXPECT_FALSE(window_.close());
  EXPECT_TRUE(window_.isVisible());
}

// Tab runs through what the user sees: the constants only while their panel is shown.
TEST_F(FunctionsWindowTest, TabReachesTheConstantsOnlyWhenTheirPanelIsShown) {
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  auto showPanel = [&](bool shown) {
    if (doc_.ConstantsPanelShown != shown) Find<QPushButton>(QStringLiteral("Button_Constants"))->click();
  };
  for (bool shown : {false, true}) {
    showPanel(shown);
    Term(0)->setFocus();
    int constants = 0;
    for (int i = 0; i < 120; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (QApplication::focusWidget()->objectName().startsWith(QStringLiteral("Edit_Constant")))
        ++constants;
    }
    if (shown)
      EXPECT_GT(constants, 0);
    else
      EXPECT_EQ(constants, 0);
  }
}

}  // namespace
}  // namespace zw
