// Terms that call other slots, edited in the running program: the screen, the value table and
// undo always show what the current terms give, the same as a fresh load of the same project.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "animation/windows/animations_window.h"
#include "app/application.h"
#include "app/main_window.h"
#include "app/undo_commands.h"
#include "functions/windows/function_properties_dialog.h"
#include "functions/windows/functions_window.h"
#include "persistence/project_file.h"
#include "recording_messages.h"
#include "tools/windows/value_table_window.h"
#include "view/graph_view.h"

namespace zw {
namespace {

class CallsBetweenFunctionsTest : public ::testing::Test {
 protected:
  CallsBetweenFunctionsTest() {
    program_.MainWindow().resize(500, 400);
    program_.MainWindow().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&program_.MainWindow()));
  }

  void TypeTerm(int slot, const QString& term) {
    auto* field = program_.FunctionsWindow().findChild<QLineEdit*>(
        QStringLiteral("Edit_Function%1").arg(slot));
    field->setText(term);
    program_.FunctionsWindow().Edit_FunctionExit(slot);
    program_.Undo().Check();
  }
  void Undo() {
    program_.MainWindow().findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->trigger();
  }
  QImage Screen(ZeichwerkApplication& program) {
    program.View().Redraw();
    return program.MainWindow().Surface()->grab().toImage();
  }
  // What a program that loads the current document from its file shows.
  QImage FreshScreen() {
    const QString file = dir_.filePath("now.plt");
    SaveProject(file.toStdString(), program_.Document());
    RecordingMessages messages;
    ZeichwerkApplication fresh(&messages, dir_.filePath("Settings2.ini").toStdString(),
                               dir_.filePath("state2").toStdString());
    fresh.MainWindow().resize(program_.MainWindow().size());
    fresh.MainWindow().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&fresh.MainWindow()));
    EXPECT_TRUE(fresh.Commands().OpenFile(file.toStdString()));
    EXPECT_EQ(fresh.MainWindow().Surface()->size(), program_.MainWindow().Surface()->size());
    return Screen(fresh);
  }
  // What the current terms give, every cached value computed again.
  QImage TrueScreen() {
    program_.View().ClearAllCaches();
    for (int n = 0; n < kSlotCount; ++n) program_.View().DropFamilyCaches(n);
    return Screen(program_);
  }
  std::string Cell(int row, int column) {
    QAbstractItemModel* model = program_.ValueTableWindow().Grid()->model();
    return model->data(model->index(row, column)).toString().toStdString();
  }

  QTemporaryDir dir_;
  RecordingMessages messages_;
  ZeichwerkApplication program_{&messages_, dir_.filePath("Settings.ini").toStdString(),
                                dir_.filePath("state").toStdString()};
};

TEST_F(CallsBetweenFunctionsTest, EditingACalleeRedrawsItsCallersAndTheTable) {
  TypeTerm(0, QStringLiteral("x^2"));
  TypeTerm(1, QStringLiteral("a(x)+1"));
  TypeTerm(2, QStringLiteral("b(x)*2"));  // a chain of two calls
  ProjectDocument& doc = program_.Document();
  doc.ValueTable.Expressions = {"c(x)"};
  doc.ValueTable.XValues = {3};
  program_.MainWindow().findChild<QAction*>(QStringLiteral("MenuItem_ValueTable"))->trigger();
  ASSERT_TRUE(program_.ValueTableWindow().isVisible());
  EXPECT_EQ(Cell(0, 1), "20");
  const QImage before = Screen(program_);

  TypeTerm(0, QStringLiteral("x^3"));
  EXPECT_EQ(Cell(0, 1), "56");
  EXPECT_NE(Screen(program_), before);
  EXPECT_EQ(Screen(program_), FreshScreen());
  TypeTerm(0, QStringLiteral("-x"));
  EXPECT_EQ(Cell(0, 1), "-4");
  EXPECT_EQ(Screen(program_), FreshScreen());

  Undo();  // back to x^3
  EXPECT_EQ(doc.Functions[0].Term, "x^3");
  EXPECT_EQ(Cell(0, 1), "56");
  EXPECT_EQ(Screen(program_), FreshScreen());
}

TEST_F(CallsBetweenFunctionsTest, AFamilyCalledFromAnotherSlotFollowsItsEdits) {
  TypeTerm(0, QStringLiteral("k*x"));
  program_.Document().Functions[0].Family = {true, 'k', 1, 3, 1};
  program_.Document().MarkModified(true);
  program_.View().DropFamilyCaches(0);
  program_.View().TermCommitted(0);
  program_.Undo().Check();
  TypeTerm(1, QStringLiteral("a(x,2)+1"));
  (void)Screen(program_);
  TypeTerm(0, QStringLiteral("k*x+k"));
  EXPECT_EQ(Screen(program_), FreshScreen());
  Undo();
  EXPECT_EQ(program_.Document().Functions[0].Term, "k*x");
  EXPECT_EQ(Screen(program_), FreshScreen());
}

// The arrow buttons take no focus: a row being typed in, or one whose recursive text was
// refused, keeps its text uncommitted while a constant steps, and the graphs drawn from the
// committed terms must still follow.
TEST_F(CallsBetweenFunctionsTest, AConstantStepWhileARowIsUncommittedRedrawsTheDrawnTerms) {
  for (const bool refusedRecursion : {false, true}) {
    SCOPED_TRACE(refusedRecursion ? "refused recursion" : "typed");
    TypeTerm(0, QStringLiteral("A*x"));
    TypeTerm(1, QStringLiteral("a(x)+1"));
    TypeTerm(2, QStringLiteral("a(x)*2"));
    auto* field =
        program_.FunctionsWindow().findChild<QLineEdit*>(QStringLiteral("Edit_Function0"));
    field->selectAll();
    QTest::keyClicks(field, refusedRecursion ? QStringLiteral("c(x)") : QStringLiteral("x"));
    if (refusedRecursion) {
      program_.FunctionsWindow().Edit_FunctionExit(0);
      ASSERT_EQ(messages_.Messages.back().Caption, "Rekursion");
    }
    ASSERT_EQ(program_.Document().Functions[0].Term, "A*x");
    const QImage before = Screen(program_);
    program_.FunctionsWindow().findChild<QToolButton*>(QStringLiteral("SpeedButton_IncConstant0"))
        ->click();
    EXPECT_EQ(program_.Document().Functions[0].Term, "A*x");
    const QImage after = Screen(program_);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, TrueScreen());
  }
}

// The properties dialog changes only the family of a called slot (its letter, then off): the
// caller's values follow, though no term text changed.
TEST_F(CallsBetweenFunctionsTest, ChangingOnlyTheFamilyOfACalleeReachesItsCallers) {
  TypeTerm(0, QStringLiteral("k*x+t"));
  TypeTerm(1, QStringLiteral("a(x,2)"));
  ProjectDocument& doc = program_.Document();
  doc.ValueTable.Expressions = {"b(x)"};
  doc.ValueTable.XValues = {3};
  program_.MainWindow().findChild<QAction*>(QStringLiteral("MenuItem_ValueTable"))->trigger();
  EXPECT_EQ(Cell(0, 1), "nicht definiert");  // not a family yet: the call is undefined

  TForm3* form3 = program_.FunctionsWindow().findChild<TForm3*>();
  ASSERT_NE(form3, nullptr);
  auto properties = [&](const char* letter) {
    form3->ShowSlot(0);
    form3->findChild<QCheckBox*>(QStringLiteral("CheckBox_FunGroup"))->setChecked(letter[0] != 0);
    form3->CheckBox_FunGroupClick();
    auto* parameter = form3->findChild<QComboBox*>(QStringLiteral("ComboBox_Char"));
    parameter->setCurrentIndex(parameter->findText(QString::fromUtf8(letter)));
    form3->findChild<QLineEdit*>(QStringLiteral("Edit_From"))->setText("1");
    form3->findChild<QLineEdit*>(QStringLiteral("Edit_To"))->setText("3");
    form3->findChild<QLineEdit*>(QStringLiteral("Edit_Increment"))->setText("1");
    form3->Button_OKClick();
    program_.Undo().Check();
    ASSERT_EQ(doc.Functions[0].Family.Parameter, letter[0]);
  };
  properties("k");
  EXPECT_EQ(Cell(0, 1), "6");  // k = 2, constant T = 0
  EXPECT_EQ(Screen(program_), FreshScreen());
  properties("t");
  EXPECT_EQ(Cell(0, 1), "2");  // constant K = 0, t = 2
  EXPECT_EQ(Screen(program_), FreshScreen());
  properties("");  // no family: a call with two arguments is undefined again
  EXPECT_EQ(Cell(0, 1), "nicht definiert");
  EXPECT_EQ(Screen(program_), FreshScreen());
  Undo();
  Undo();
  EXPECT_EQ(Cell(0, 1), "6");
  EXPECT_EQ(Screen(program_), FreshScreen());
}

// Collected frames of a caller are dropped when its callee changes, and collected again they
// show the current callee: after an undo, the very frames of the first collection.
TEST_F(CallsBetweenFunctionsTest, FramesOfACallerFollowItsCallee) {
  TypeTerm(0, QStringLiteral("A*x"));
  TypeTerm(1, QStringLiteral("a(x)+1"));
  program_.FunctionsWindow().findChild<QCheckBox*>(QStringLiteral("CheckBox_Function0"))->click();
  ProjectDocument& doc = program_.Document();
  ASSERT_FALSE(doc.Functions[0].Enabled);
  TAnimation animation;
  animation.Name = std::string("Welle");
  AnimationStep step;
  step.Increment = 1;
  step.EndValue = 4;
  animation.Steps = {step};
  doc.Animations.push_back(animation);
  doc.MarkModified(true);
  TForm21& form21 = program_.AnimationsWindow();
  form21.ShowAnimations();
  form21.findChild<QComboBox*>(QStringLiteral("ComboBox_Animations"))->setCurrentIndex(0);
  form21.show();
  program_.Undo().Check();
  auto* play = form21.findChild<QToolButton*>(QStringLiteral("SpeedButton_Play"));
  auto* stop = form21.findChild<QToolButton*>(QStringLiteral("SpeedButton_Stop"));
  auto collected = [&] {
    play->click();
    EXPECT_TRUE(form21.InPlayback());
    stop->click();
    program_.Undo().Check();
    // The rows of b in each frame, -1 where it is undefined.
    std::vector<std::vector<std::int32_t>> rows;
    for (const FrameGraphSet& frame : doc.Animations[0].FrameGraphs) {
      rows.emplace_back();
      for (const GraphColumn& column : frame[1])
        rows.back().push_back(column.Undefined ? -1 : column.Y);
    }
    return rows;
  };
  const auto first = collected();
  ASSERT_EQ(first.size(), 5u);

  TypeTerm(0, QStringLiteral("A*x*2"));
  EXPECT_FALSE(doc.FramesCollected);
  EXPECT_EQ(doc.Animations[0].FrameCount(), 0u);
  const auto second = collected();
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second[0], first[0]);  // A = 0: the same line y = 1
  EXPECT_NE(second[4], first[4]);

  program_.MainWindow().findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->trigger();
  ASSERT_EQ(doc.Functions[0].Term, "A*x");
  EXPECT_EQ(doc.Animations[0].FrameCount(), 0u);
  EXPECT_EQ(collected(), first);
}

}  // namespace
}  // namespace zw
