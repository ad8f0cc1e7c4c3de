// Undo and redo in the program: each kind of change goes back and forth to the exact
// document bytes, the saved state is unmodified again, and frames follow what they show.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "app/application.h"
#include "app/main_window.h"
#include "app/undo_commands.h"
#include "dialogs/examine_expressions_dialog.h"
#include "dialogs/functions_window.h"
#include "persistence/project_file.h"
#include "recording_messages.h"

namespace zw {
namespace {

class UndoTest : public ::testing::Test {
 protected:
  UndoTest()
      : program_(&messages_, dir_.filePath("Settings.ini").toStdString(),
                 dir_.filePath("state").toStdString()),
        form1_(program_.MainWindow()),
        doc_(program_.Document()),
        undo_(program_.Undo()) {
    form1_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form1_));
    undo_.Check();
  }

  std::vector<std::uint8_t> Bytes() const { return SaveProjectBytes(doc_); }
  QString UndoItem() const {
    return form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->text();
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(form1_.Surface(), Qt::LeftButton, Qt::NoModifier, from);
    for (int k = 1; k <= 3; ++k) {
      const QPointF at = from + (to - from) * k / 3;
      QMouseEvent move(QEvent::MouseMove, at, form1_.Surface()->mapToGlobal(at), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(form1_.Surface(), &move);
      undo_.Check();  // the event loop going idle in between: still one step
    }
    QTest::mouseRelease(form1_.Surface(), Qt::LeftButton, Qt::NoModifier, to);
    undo_.Check();
  }
  void TypeTerm(int slot, const QString& term) {
    auto* field = program_.FunctionsWindow().findChild<QLineEdit*>(
        QStringLiteral("Edit_Function%1").arg(slot));
    field->setText(term);
    program_.FunctionsWindow().Edit_FunctionExit(slot);
    undo_.Check();
  }
  // The edit leaves one step of that name, undone and redone to the exact bytes.
  void ExpectUndoable(const std::function<void()>& edit, const QString& name) {
    const std::vector<std::uint8_t> before = Bytes();
    edit();
    const std::vector<std::uint8_t> after = Bytes();
    ASSERT_NE(before, after) << name.toStdString();
    EXPECT_EQ(UndoItem(), QStringLiteral("Rückgängig: ") + name);
    form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->trigger();
    EXPECT_EQ(Bytes(), before) << name.toStdString();
    form1_.findChild<QAction*>(QStringLiteral("MenuItem_Redo"))->trigger();
    EXPECT_EQ(Bytes(), after) << name.toStdString();
  }

  QTemporaryDir dir_;
  RecordingMessages messages_;
  ZeichwerkApplication program_;
  TForm1& form1_;
  ProjectDocument& doc_;
  UndoCommands& undo_;
};

TEST_F(UndoTest, EachKindOfChangeGoesBackAndForthExactly) {
  EXPECT_FALSE(undo_.History().CanUndo());
  ExpectUndoable([&] { Drag({100, 100}, {160, 130}); }, QStringLiteral("Ansicht verschoben"));
  ExpectUndoable([&] { TypeTerm(0, QStringLiteral("x^3-2")); }, QStringLiteral("Term von a(x)"));
  ExpectUndoable(
      [&] {
        doc_.ValueTable.Expressions.push_back("a(x)");
        doc_.MarkModified(false);
        undo_.Check();
      },
      QStringLiteral("Wertetabelle"));
  ExpectUndoable(
      [&] {
        form1_.FormMouseWheelUp({50, 50}, Qt::ControlModifier);
        undo_.Check();
        form1_.FormMouseWheelUp({50, 50}, Qt::ControlModifier);  // the same run of turns
        undo_.Check();
      },
      QStringLiteral("Ansicht gezoomt"));
  ExpectUndoable(
      [&] {
        TForm13& dialog = program_.ExamineExpressions();
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit_Expression1"))->setText("a(x)*2");
        dialog.Button_OKClick();
        undo_.Check();
      },
      QStringLiteral("Ausdrücke untersuchen"));
  EXPECT_EQ(undo_.History().UndoCount(), 5u);
  // Each key is a step of its own.
  ExpectUndoable(
      [&] {
        form1_.FormKeyDown(Qt::Key_Left);
        undo_.Check();
      },
      QStringLiteral("Ansicht verschoben"));
  form1_.FormKeyDown(Qt::Key_Left);
  undo_.Check();
  EXPECT_EQ(undo_.History().UndoCount(), 7u);
  // A held key: its repeats go with the press they repeat.
  for (int k = 0; k < 5; ++k) {
    form1_.FormKeyDown(Qt::Key_Up, Qt::NoModifier, k > 0);
    undo_.Check();
  }
  EXPECT_EQ(undo_.History().UndoCount(), 8u);
  form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->trigger();
  // Back before the term: it has left the field too.
  for (int k = 0; k < 6; ++k)
    form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->trigger();
  EXPECT_EQ(UndoItem(), QStringLiteral("Rückgängig: Ansicht verschoben"));
  EXPECT_EQ(doc_.Functions[0].Term, "");
  EXPECT_EQ(program_.FunctionsWindow()
                .findChild<QLineEdit*>(QStringLiteral("Edit_Function0"))
                ->text(),
            QString());
}

TEST_F(UndoTest, UndoingBackToTheSavedStateIsUnmodified) {
  TypeTerm(1, QStringLiteral("Sin(x)"));
  doc_.Modified = false;  // as a save leaves it
  undo_.Check();
  TypeTerm(1, QStringLiteral("Cos(x)"));
  EXPECT_TRUE(doc_.Modified);
  undo_.Undo();
  EXPECT_EQ(doc_.Functions[1].Term, "Sin(x)");
  EXPECT_FALSE(doc_.Modified);
  undo_.Undo();
  EXPECT_TRUE(doc_.Modified);
}

TEST_F(UndoTest, FramesGoWhenTheUndoneStepChangedWhatTheyShow) {
  const auto collect = [&] {
    doc_.Animations.resize(1);
    doc_.Animations[0].Name = "Welle";
    doc_.Animations[0].FrameConstants.resize(3);
    doc_.Animations[0].FrameGraphs.resize(3);
    doc_.Animations[0].FrameDifferences.resize(3);
    doc_.Animations[0].FramePoints.resize(3);
    doc_.FramesCollected = true;
  };
  collect();
  doc_.MarkModified(true);
  undo_.Check();
  collect();
  doc_.Comments.push_back(TComment{"K", "Notiz", "Text", "", 0, false});
  doc_.MarkModified(false);  // a comment changes no frame
  undo_.Check();
  undo_.Undo();
  EXPECT_TRUE(doc_.Comments.empty());
  EXPECT_TRUE(doc_.FramesCollected);
  EXPECT_EQ(doc_.Animations[0].FrameCount(), 3u);
  TypeTerm(2, QStringLiteral("x"));  // drops the frames; collected again afterwards
  collect();
  undo_.Undo();
  EXPECT_FALSE(doc_.FramesCollected);
  EXPECT_EQ(doc_.Animations[0].FrameCount(), 0u);
}

// No window stores a fill of brush style 255, but a state the reader refuses must not end
// the program: the undo is reported and the document stays as it is.
TEST_F(UndoTest, AStateTheReaderRefusesIsReportedAndChangesNothing) {
  doc_.Differences[0].Function1 = 1;
  doc_.Differences[0].Function2 = 2;
  doc_.Differences[0].BrushStyle = 255;
  doc_.MarkModified(true);
  undo_.Check();
  doc_.Constants[0] = 7;
  doc_.MarkModified(true);
  undo_.Check();
  const std::vector<std::uint8_t> before = Bytes();
  const std::size_t messages = messages_.Messages.size();
  undo_.Undo();  // back to the state with the refused fill
  EXPECT_EQ(Bytes(), before);
  ASSERT_EQ(messages_.Messages.size(), messages + 1);
  EXPECT_NE(messages_.Messages.back().Text.find("kann nicht wiederhergestellt werden"),
            std::string::npos);
  EXPECT_FALSE(undo_.History().CanUndo());
}

TEST_F(UndoTest, OpeningAProjectStartsAFreshHistory) {
  TypeTerm(0, QStringLiteral("x"));
  EXPECT_TRUE(undo_.History().CanUndo());
  const std::string path = dir_.filePath("p.plt").toStdString();
  SaveProject(path, doc_);
  ASSERT_TRUE(program_.Commands().OpenFile(path));
  EXPECT_FALSE(undo_.History().CanUndo());
  EXPECT_EQ(UndoItem(), QStringLiteral("Rückgängig"));
  EXPECT_FALSE(form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->isEnabled());
}

}  // namespace
}  // namespace zw
