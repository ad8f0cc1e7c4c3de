// Sequences across the program's windows: an edit in one window, undone or replaced in
// another, leaves every window showing the document as it now is.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

#include "app/application.h"
#include "app/main_window.h"
#include "app/undo_commands.h"
#include "widgets/color_swatch.h"
#include "functions/windows/function_properties_dialog.h"
#include "functions/windows/functions_window.h"
#include "persistence/project_file.h"
#include "recording_messages.h"
#include "tools/windows/comment_editor.h"
#include "tools/windows/comments_window.h"
#include "tools/windows/value_table_window.h"

namespace zw {
namespace {

class ProgramSeamsTest : public ::testing::Test {
 protected:
  ProgramSeamsTest()
      : program_(&messages_, dir_.filePath("Settings.ini").toStdString(),
                 dir_.filePath("state").toStdString()),
        form1_(program_.MainWindow()),
        form2_(program_.FunctionsWindow()),
        doc_(program_.Document()),
        undo_(program_.Undo()) {
    form1_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form1_));
    undo_.Check();
  }
  QLineEdit* Row(int slot) {
    return form2_.findChild<QLineEdit*>(QStringLiteral("Edit_Function%1").arg(slot));
  }
  void TypeTerm(int slot, const QString& term) {
    Row(slot)->setText(term);
    form2_.Edit_FunctionExit(slot);
    undo_.Check();
  }
  void Trigger(const char* name) {
    QAction* item = form1_.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
  }
  QString Cell(int row, int column) {
    QAbstractItemModel* model = program_.ValueTableWindow().Grid()->model();
    return model->data(model->index(row, column)).toString();
  }

  QTemporaryDir dir_;
  RecordingMessages messages_;
  ZeichwerkApplication program_;
  TForm1& form1_;
  TForm2& form2_;
  ProjectDocument& doc_;
  UndoCommands& undo_;
};

TEST_F(ProgramSeamsTest, UndoOfATermRefillsTheOpenValueTable) {
  TypeTerm(0, QStringLiteral("x^2"));
  doc_.ValueTable.Expressions = {"a(x)"};
  doc_.ValueTable.XValues = {3};
  doc_.MarkModified(false);
  undo_.Check();
  TForm12& table = program_.ValueTableWindow();
  table.show();
  table.FillValueTable();
  EXPECT_EQ(Cell(0, 1), QStringLiteral("9"));
  TypeTerm(0, QStringLiteral("x^3"));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("27"));
  Trigger("MenuItem_Undo");
  EXPECT_EQ(Cell(0, 1), QStringLiteral("9"));
  Trigger("MenuItem_Redo");
  EXPECT_EQ(Cell(0, 1), QStringLiteral("27"));
}

TEST_F(ProgramSeamsTest, UndoOfPropertiesShowsInTheRowAndTheDialog) {
  TypeTerm(0, QStringLiteral("x"));
  auto* form3 = form2_.findChild<TForm3*>();
  ASSERT_NE(form3, nullptr);
  form3->ShowSlot(0);
  form3->show();
  form3->findChild<QCheckBox*>(QStringLiteral("CheckBox_FunGroup"))->click();
  auto* letters = form3->findChild<QComboBox*>(QStringLiteral("ComboBox_Char"));
  letters->setCurrentIndex(letters->findText(QStringLiteral("k")));
  form3->findChild<QLineEdit*>(QStringLiteral("Edit_From"))->setText("1");
  form3->findChild<QLineEdit*>(QStringLiteral("Edit_To"))->setText("3");
  form3->findChild<QLineEdit*>(QStringLiteral("Edit_Increment"))->setText("1");
  form3->findChild<QLineEdit*>(QStringLiteral("Edit_FunStr"))->setText("k*x");
  form3->Button_OKClick();
  EXPECT_TRUE(messages_.Messages.empty());
  undo_.Check();
  EXPECT_EQ(Row(0)->text(), QStringLiteral("k*x"));
  EXPECT_TRUE(doc_.Functions[0].Family.Active);
  Trigger("MenuItem_Undo");
  EXPECT_EQ(doc_.Functions[0].Term, "x");
  EXPECT_FALSE(doc_.Functions[0].Family.Active);
  EXPECT_EQ(Row(0)->text(), QStringLiteral("x"));
  form3->ShowSlot(0);
  EXPECT_FALSE(form3->findChild<QCheckBox*>(QStringLiteral("CheckBox_FunGroup"))->isChecked());
  EXPECT_EQ(form3->findChild<QLineEdit*>(QStringLiteral("Edit_FunStr"))->text(), QStringLiteral("x"));
}

TEST_F(ProgramSeamsTest, UndoOfACommentShowsInTheCommentsWindow) {
  TForm25& comments = program_.CommentsWindow();
  comments.show();
  TForm26* editor = comments.OpenEditor(-1);
  editor->findChild<QComboBox*>(QStringLiteral("ComboBox_Key"))->setEditText("K");
  editor->findChild<QLineEdit*>(QStringLiteral("Edit_Caption"))->setText("Notiz");
  editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo_Comment"))->setPlainText("Hallo");
  ASSERT_TRUE(editor->Button_OKClick());
  undo_.Check();
  ASSERT_EQ(doc_.Comments.size(), 1u);
  EXPECT_EQ(comments.Tree()->topLevelItemCount(), 1);
  EXPECT_EQ(form1_.findChild<QAction*>("MenuItem_Undo")->text(), QStringLiteral("Rückgängig: Kommentare"));
  Trigger("MenuItem_Undo");
  EXPECT_TRUE(doc_.Comments.empty());
  EXPECT_EQ(comments.Tree()->topLevelItemCount(), 0);
  Trigger("MenuItem_Redo");
  EXPECT_EQ(comments.Tree()->topLevelItemCount(), 1);
  // Text typed into the window's text area is one step, undone as a whole; the old text
  // shows again when its node is chosen.
  comments.SelectComment(0);
  auto* memo = comments.findChild<QPlainTextEdit*>();
  ASSERT_NE(memo, nullptr);
  memo->moveCursor(QTextCursor::End);
  const std::size_t steps = undo_.History().UndoCount();
  for (QChar key : QStringLiteral(" Welt")) {
    QTest::keyClicks(memo, QString(key));
    undo_.Check();  // the event loop going idle between keys
  }
  EXPECT_EQ(doc_.Comments[0].Text, "Hallo Welt");
  EXPECT_EQ(undo_.History().UndoCount(), steps + 1);
  Trigger("MenuItem_Undo");
  EXPECT_EQ(doc_.Comments[0].Text, "Hallo");
  comments.SelectComment(0);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("Hallo"));
}

TEST_F(ProgramSeamsTest, UndoOfTableRowsAndPointsRefillsTheTable) {
  doc_.ValueTable.Expressions = {"x^2"};
  doc_.ValueTable.XValues = {1, 2, 3};
  doc_.MarkModified(false);
  undo_.Check();
  TForm12& table = program_.ValueTableWindow();
  table.show();
  table.PopupMenuFor(1, 1);
  table.MenuItem_DelRowClick();
  undo_.Check();
  EXPECT_EQ(doc_.ValueTable.XValues.size(), 2u);
  EXPECT_EQ(Cell(1, 1), QStringLiteral("9"));
  Trigger("MenuItem_Undo");
  EXPECT_EQ(doc_.ValueTable.XValues.size(), 3u);
  EXPECT_EQ(Cell(1, 1), QStringLiteral("4"));
  // A point marker made from a cell goes again.
  table.PopupMenuFor(0, 1);
  table.MenuItem_PointClick();
  undo_.Check();
  EXPECT_EQ(doc_.Points.size(), 1u);
  Trigger("MenuItem_Undo");
  EXPECT_EQ(doc_.Points.size(), 0u);
}

// The status bar and the number fields show the restored state at once, and a constant that
// the field's text does not hold exactly stays exact when tabbed through after an undo.
TEST_F(ProgramSeamsTest, UndoShowsInTheStatusBarAndKeepsConstantsExact) {
  const QPoint at(doc_.View.Midpoint.X + 50, doc_.View.Midpoint.Y - 50);
  QCursor::setPos(form1_.Surface()->mapToGlobal(at));
  doc_.ValueExpression = "x^2";
  doc_.MarkModified(false);
  undo_.Check();
  form1_.FormMouseMove(at, Qt::NoModifier);
  form1_.FormKeyDown(Qt::Key_Plus);
  undo_.Check();
  EXPECT_EQ(form1_.StatusPanel(3)->text(), QStringLiteral("x^2 = 0.25"));
  Trigger("MenuItem_Undo");
  EXPECT_EQ(form1_.StatusPanel(0)->text(), QStringLiteral("(1.000 | 1.000)"));
  EXPECT_EQ(form1_.StatusPanel(3)->text(), QStringLiteral("x^2 = 1"));
  Trigger("MenuItem_Undo");
  EXPECT_EQ(form1_.StatusPanel(3)->text(), QString());

  auto* field = form2_.findChild<QLineEdit*>(QStringLiteral("Edit_Constant0"));
  field->setText(QStringLiteral("1/3"));
  form2_.Edit_ConstantExit(0);
  undo_.Check();
  field->setText(QStringLiteral("2"));
  form2_.Edit_ConstantExit(0);
  undo_.Check();
  Trigger("MenuItem_Undo");
  EXPECT_EQ(field->text(), QStringLiteral("0.333333333333333"));
  form2_.Edit_ConstantExit(0);
  EXPECT_EQ(doc_.Constants[0], 1.0L / 3);
}

// A term that draws nothing is marked whenever it is taken over: typed, brought back by an
// undo or a redo, or loaded with a project.
TEST_F(ProgramSeamsTest, ATermRestoredOrLoadedThatDrawsNothingIsMarked) {
  const QString tip = QStringLiteral("Der Term ist im sichtbaren Bereich nirgends definiert.");
  TypeTerm(0, QStringLiteral("x"));
  TypeTerm(0, QStringLiteral("Sin("));
  EXPECT_EQ(Row(0)->toolTip(), tip);
  Trigger("MenuItem_Undo");
  EXPECT_EQ(Row(0)->toolTip(), QString());
  Trigger("MenuItem_Redo");
  EXPECT_EQ(Row(0)->toolTip(), tip);
  Trigger("MenuItem_Undo");
  const std::string path = dir_.filePath("p.plt").toStdString();
  ProjectDocument saved;
  saved.Functions[2].Term = saved.Functions[2].EntryText = "((";
  saved.Functions[2].Enabled = true;
  SaveProject(path, saved);
  messages_.Answers = {QuestionAnswer::No};
  ASSERT_TRUE(program_.Commands().OpenFile(path));
  EXPECT_EQ(Row(0)->toolTip(), QString());
  EXPECT_EQ(Row(2)->toolTip(), tip);
}

}  // namespace
}  // namespace zw
