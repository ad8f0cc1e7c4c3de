// The tool windows in the running program: the menu items, Ctrl+K from the functions
// window, and a loaded project that brings its value table and comment editors along.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/application.h"
#include "app/main_window.h"
#include "functions/windows/functions_window.h"
#include "persistence/project_file.h"
#include "project/recovery_keeper.h"
#include "recording_messages.h"
#include "temp_dir.h"
#include "tools/windows/comment_editor.h"
#include "tools/windows/comments_window.h"
#include "tools/windows/value_table_window.h"

namespace zw {
namespace {

class ProgramToolsTest : public ::testing::Test {
 protected:
  QAction* Item(const char* name) {
    auto* item = program.MainWindow().findChild<QAction*>(QString::fromUtf8(name));
    EXPECT_NE(item, nullptr) << name;
    return item;
  }
  test::TempDir dir;
  RecordingMessages messages;
  ZeichwerkApplication program{&messages, dir / "Settings.ini", dir / "state"};
};

TEST_F(ProgramToolsTest, MenuItemsOpenTheToolWindows) {
  Item("MenuItem_ValueTable")->trigger();
  EXPECT_TRUE(program.ValueTableWindow().isVisible());
  EXPECT_TRUE(program.Document().ValueTable.Visible);
  auto* edit = program.MainWindow().findChild<QMenu*>(QStringLiteral("MenuItem_Edit"));
  ASSERT_NE(edit, nullptr);
  QAction* comments = Item("MenuItem_Comments");
  comments->trigger();
  EXPECT_TRUE(program.CommentsWindow().isVisible());
  emit edit->aboutToShow();
  EXPECT_TRUE(comments->isChecked());
  comments->trigger();
  emit edit->aboutToShow();
  EXPECT_FALSE(program.CommentsWindow().isVisible());
  EXPECT_FALSE(comments->isChecked());
}

TEST_F(ProgramToolsTest, CtrlKOnTheFieldOfCFindsItsCommentSavedInCapitals) {
  ProjectDocument& doc = program.Document();
  doc.Comments.push_back({"Funktionen", "C(x)", "Notiz", "anna", 45000, false});
  program.CommentsWindow().ShowDocument();
  program.FunctionsWindow().findChild<QLineEdit*>(QStringLiteral("Edit_Function2"))->setFocus();
  program.FunctionsWindow().findChild<QAction*>(QStringLiteral("Action_Comment"))->trigger();
  ASSERT_EQ(program.CommentsWindow().Editors().size(), 1u);
  EXPECT_EQ(program.CommentsWindow().Editors()[0]->Index(), 0);
}

// Ctrl+K hands the keyboard to the editor, new or already open: typing goes into the comment,
// not into the field the user came from.
TEST_F(ProgramToolsTest, CtrlKGivesTheEditorTheKeyboard) {
  TForm2& functions = program.FunctionsWindow();
  functions.show();
  functions.findChild<QPushButton*>(QStringLiteral("Button_Constants"))->click();  // the panel
  auto ctrlKFrom = [&](const char* name) -> QLineEdit* {
    auto* field = functions.findChild<QLineEdit*>(QString::fromUtf8(name));
    functions.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &functions; }));
    field->setFocus();
    functions.findChild<QAction*>(QStringLiteral("Action_Comment"))->trigger();
    return field;
  };
  auto memo = [](TForm26* editor) {
    return editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo_Comment"));
  };
  // A new editor for constant a.
  QLineEdit* constant = ctrlKFrom("Edit_Constant0");
  const QString shown = constant->text();
  ASSERT_EQ(program.CommentsWindow().Editors().size(), 1u);
  TForm26* fresh = program.CommentsWindow().Editors()[0];
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == fresh; }));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hallo"));
  EXPECT_EQ(constant->text(), shown);
  EXPECT_EQ(memo(fresh)->toPlainText(), QStringLiteral("Hallo"));

  // The editor of c(x)'s saved comment, open behind the functions window.
  program.Document().Comments.push_back({"Funktionen", "c(x)", "", "anna", 45000, false});
  program.CommentsWindow().ShowDocument();
  TForm26* open = program.CommentsWindow().OpenEditor(0);
  QLineEdit* term = ctrlKFrom("Edit_Function2");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == open; }));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Welt"));
  EXPECT_EQ(term->text(), QString());
  EXPECT_EQ(memo(open)->toPlainText(), QStringLiteral("Welt"));
}

// What is typed in an open comment editor goes into the recovery file (the one a SIGTERM
// writes), the document itself unchanged; a new editor only prefilled adds nothing.
TEST_F(ProgramToolsTest, TheRecoveryFileKeepsWhatIsTypedInAnOpenCommentEditor) {
  program.Document().Comments.push_back({"Allgemein", "alt", "vorher", "anna", 45000, false});
  program.CommentsWindow().ShowDocument();
  TForm26* old = program.CommentsWindow().OpenEditor(0);
  TForm26* fresh = program.CommentsWindow().OpenComment("Konstanten", "a", false);
  program.CommentsWindow().OpenComment("Konstanten", "b", false);  // nothing typed
  old->findChild<QPlainTextEdit*>(QStringLiteral("Memo_Comment"))->setPlainText(QStringLiteral("nachher"));
  fresh->findChild<QPlainTextEdit*>(QStringLiteral("Memo_Comment"))->setPlainText(QStringLiteral("neu\nzweite Zeile"));
  program.Recovery().Refresh();
  ASSERT_TRUE(program.Recovery().WriteSnapshot());
  ProjectDocument kept;
  LoadProject(program.Recovery().File().ProjectPath(), kept);
  ASSERT_EQ(kept.Comments.size(), 2u);
  EXPECT_EQ(kept.Comments[0].Text, "nachher");
  EXPECT_EQ(kept.Comments[1].Key, "Konstanten");
  EXPECT_EQ(kept.Comments[1].Caption, "a");
  EXPECT_EQ(kept.Comments[1].Text, "neu\r\nzweite Zeile");
  EXPECT_EQ(program.Document().Comments.size(), 1u);
  EXPECT_EQ(program.Document().Comments[0].Text, "vorher");
  EXPECT_FALSE(program.Document().Modified);
}

TEST_F(ProgramToolsTest, ALoadedProjectBringsItsTableAndEditorsAndUnsavedEditorsAsk) {
  {
    ProjectDocument saved;
    saved.ValueTable.Expressions = {"x^2"};
    saved.ValueTable.XValues = {3};
    saved.ValueTable.Visible = true;
    saved.Comments.push_back({"Allgemein", "eins", "", "anna", 45000, false});
    saved.Comments.push_back({"Allgemein", "zwei", "", "anna", 45000, true});
    SaveProject(dir / "p.plt", saved);
  }
  ASSERT_TRUE(program.Commands().OpenFile(dir / "p.plt"));
  TForm12& table = program.ValueTableWindow();
  EXPECT_TRUE(table.isVisible());
  QAbstractItemModel* model = table.Grid()->model();
  EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("9"));
  ASSERT_EQ(program.CommentsWindow().Editors().size(), 1u);
  TForm26* editor = program.CommentsWindow().Editors()[0];
  EXPECT_EQ(editor->Index(), 1);

  // A changed editor is unsaved work: closing asks, and Cancel keeps everything.
  editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo_Comment"))->setPlainText(QStringLiteral("neu"));
  EXPECT_FALSE(program.Document().Modified);
  messages.Answers = {QuestionAnswer::Cancel};
  EXPECT_FALSE(program.Commands().CanClose());
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Kind, "question");
  EXPECT_EQ(program.CommentsWindow().Editors().size(), 1u);
}

}  // namespace
}  // namespace zw
