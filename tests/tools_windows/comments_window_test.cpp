// The comments window and its editors: the tree, the text area, saving with its refusals,
// deleting, the editors' indices and open flags, and unsaved editor text.
#include "tools/windows/comments_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "recording_messages.h"
#include "tools/windows/comment_editor.h"

namespace zw {
namespace {

class CommentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.Animations.emplace_back().FrameConstants.resize(1);
    doc.FramesCollected = true;
  }
  void Add(const std::string& key, const std::string& caption, const std::string& text) {
    doc.Comments.push_back({key, caption, text, "anna", 45000.5, false});
  }
  template <typename T>
  static T* In(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  TForm26* Editor(int index) {
    TForm26* editor = window.OpenEditor(index);
    editor->Author = [] { return std::string("bert"); };
    editor->Now = [] { return 46000.25; };
    return editor;
  }
  static void Fill(TForm26* editor, const char* key, const char* caption, const char* text) {
    In<QComboBox>(editor, "ComboBox_Key")->setEditText(QString::fromUtf8(key));
    In<QLineEdit>(editor, "Edit_Caption")->setText(QString::fromUtf8(caption));
    In<QPlainTextEdit>(editor, "Memo_Comment")->setPlainText(QString::fromUtf8(text));
  }
  // The tree as "key: caption, caption; key: ..." in the order shown.
  std::string TreeText() {
    std::string out;
    QTreeWidget* tree = window.Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* key = tree->topLevelItem(i);
      out += (i ? "; " : "") + key->text(0).toStdString() + ":";
      for (int j = 0; j < key->childCount(); ++j)
        out += (j ? ", " : " ") + key->child(j)->text(0).toStdString();
    }
    return out;
  }
  std::vector<std::string> Texts() { return messages.TakeTexts(); }

  ProjectDocument doc;
  RecordingMessages messages;
  TForm25 window{doc, messages};
};

TEST_F(CommentsTest, SavingANewCommentChecksKeyCaptionAndUniqueness) {
  Add("Funktionen", "a(x)", "alt");
  window.ShowDocument();
  TForm26* editor = Editor(-1);
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("Neuer Kommentar"));
  EXPECT_EQ(In<QLabel>(editor, "Panel_Info")->text(),
            QStringLiteral("Neuer Kommentar; noch nicht gespeichert"));
  auto* keys = In<QComboBox>(editor, "ComboBox_Key");
  ASSERT_EQ(keys->count(), 4);
  EXPECT_EQ(keys->itemText(0), QStringLiteral("Allgemein"));
  EXPECT_EQ(keys->itemText(3), QStringLiteral("Konstanten"));

  Fill(editor, "", "a(x)", "");
  EXPECT_FALSE(editor->Button_OKClick());
  Fill(editor, "Funktionen", "", "");
  EXPECT_FALSE(editor->Button_OKClick());
  Fill(editor, "Funktionen", "a(x)", "");
  EXPECT_FALSE(editor->Button_OKClick());
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Geben Sie den Schlüssel an, in dem der Kommentar gespeichert werden soll.",
                         "Geben Sie eine Bezeichnung für den Kommentar an.",
                         "Ein Kommentar mit der Bezeichnung \"a(x)\" ist im Schlüssel "
                         "\"Funktionen\" bereits vorhanden."}));
  EXPECT_EQ(doc.Comments.size(), 1u);
  EXPECT_FALSE(doc.Modified);

  Fill(editor, "Allgemein", "a(x)", "Zeile 1\nZeile 2");  // same caption, other key: fine
  EXPECT_TRUE(editor->Button_OKClick());
  ASSERT_EQ(doc.Comments.size(), 2u);
  const TComment& c = doc.Comments[1];
  EXPECT_EQ(c.Key, "Allgemein");
  EXPECT_EQ(c.Text, "Zeile 1\r\nZeile 2");
  EXPECT_EQ(c.Author, "bert");
  EXPECT_EQ(c.Date, 46000.25);
  EXPECT_FALSE(c.EditorOpen);
  EXPECT_TRUE(doc.Modified);
  EXPECT_TRUE(doc.FramesCollected);  // a note changes no frame
  EXPECT_TRUE(window.Editors().empty());
  EXPECT_EQ(TreeText(), "Allgemein: a(x); Funktionen: a(x)");
  EXPECT_EQ(window.SelectedComment(), 1);
}

// A document shown anew (an undo) keeps the selection where the comment or key is still there.
TEST_F(CommentsTest, ShowingTheDocumentAgainKeepsTheSelection) {
  Add("K", "eins", "erster");
  Add("K", "zwei", "zweiter");
  Add("L", "drei", "dritter");
  window.ShowDocument();
  QTreeWidget* tree = window.Tree();
  tree->setCurrentItem(tree->topLevelItem(0)->child(1));
  doc.Comments[1].Text = "geändert";  // as an undo would bring back
  window.ShowDocument();
  ASSERT_NE(tree->currentItem(), nullptr);
  EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("zwei"));
  EXPECT_EQ(In<QPlainTextEdit>(&window, "Memo_Comment")->toPlainText(), QStringLiteral("geändert"));
  tree->setCurrentItem(tree->topLevelItem(1));  // a key
  window.ShowDocument();
  EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("L"));
  // A comment the undo took away leaves nothing selected.
  tree->setCurrentItem(tree->topLevelItem(1)->child(0));
  doc.Comments.pop_back();
  window.ShowDocument();
  EXPECT_EQ(tree->currentItem(), nullptr);
}

TEST_F(CommentsTest, EditingMovesTheNodeAndLeavesTheOldKeyNode) {
  Add("Funktionen", "b(x)", "");
  Add("Funktionen", "a(x)", "");
  window.ShowDocument();
  EXPECT_EQ(TreeText(), "Funktionen: a(x), b(x)");
  TForm26* editor = Editor(0);
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("Kommentar: b(x)"));
  EXPECT_TRUE(In<QLabel>(editor, "Panel_Info")->text().endsWith(QStringLiteral(" / anna")));
  EXPECT_TRUE(doc.Comments[0].EditorOpen);
  EXPECT_EQ(Editor(0), editor);  // one editor per comment
  Fill(editor, "Allgemein", "B", "neu");
  EXPECT_TRUE(editor->Button_OKClick());
  EXPECT_EQ(TreeText(), "Allgemein: B; Funktionen: a(x)");
  editor = Editor(1);
  Fill(editor, "Konstanten", "a(x)", "");
  EXPECT_TRUE(editor->Button_OKClick());
  EXPECT_EQ(TreeText(), "Allgemein: B; Funktionen:; Konstanten: a(x)");
}

TEST_F(CommentsTest, DeletingAsksClosesItsEditorAndMovesTheOthersUp) {
  Add("K", "eins", "1");
  Add("K", "zwei", "2");
  Add("L", "drei", "3");
  window.ShowDocument();
  TForm26* first = Editor(0);
  Editor(1);
  TForm26* third = Editor(2);
  window.SelectComment(1);
  messages.Answers = {QuestionAnswer::No};
  window.Button_DelClick();
  EXPECT_EQ(doc.Comments.size(), 3u);
  messages.Answers = {QuestionAnswer::Yes};
  window.Button_DelClick();
  ASSERT_EQ(doc.Comments.size(), 2u);
  ASSERT_EQ(window.Editors().size(), 2u);
  EXPECT_EQ(first->Index(), 0);
  EXPECT_EQ(third->Index(), 1);
  EXPECT_EQ(doc.Comments[third->Index()].Caption, "drei");
  EXPECT_TRUE(doc.FramesCollected);
  // The last comment of a key takes its key node along.
  window.SelectComment(1);
  messages.Answers = {QuestionAnswer::Yes};
  window.Button_DelClick();
  EXPECT_EQ(TreeText(), "K: eins");
  EXPECT_EQ(window.Editors().size(), 1u);
  EXPECT_FALSE(In<QPushButton>(&window, "Button_Del")->isEnabled());
}

TEST_F(CommentsTest, TheTextAreaAndAnEditorDoNotOverwriteEachOtherUnasked) {
  Add("K", "c", "alt");
  window.ShowDocument();
  window.SelectComment(0);
  auto* memo = In<QPlainTextEdit>(&window, "Memo_Comment");
  EXPECT_TRUE(memo->isEnabled());
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("alt"));
  TForm26* editor = Editor(0);
  memo->setPlainText(QStringLiteral("aus dem Fenster"));
  EXPECT_EQ(doc.Comments[0].Text, "aus dem Fenster");  // at once
  EXPECT_TRUE(doc.Modified);
  EXPECT_TRUE(doc.FramesCollected);
  auto* editorText = In<QPlainTextEdit>(editor, "Memo_Comment");
  EXPECT_EQ(editorText->toPlainText(), QStringLiteral("alt"));
  // The editor's text is unchanged: saving keeps the window's text.
  EXPECT_TRUE(editor->Button_OKClick());
  EXPECT_EQ(doc.Comments[0].Text, "aus dem Fenster");
  EXPECT_TRUE(messages.Messages.empty());

  // Both changed: the user is asked; Cancel keeps the editor open, No keeps the window's.
  editor = Editor(0);
  memo->setPlainText(QStringLiteral("Fenster 2"));
  In<QPlainTextEdit>(editor, "Memo_Comment")->setPlainText(QStringLiteral("Editor 2"));
  messages.Answers = {QuestionAnswer::Cancel, QuestionAnswer::Yes};
  EXPECT_FALSE(editor->Button_OKClick());
  EXPECT_EQ(window.Editors().size(), 1u);
  EXPECT_TRUE(editor->Button_OKClick());
  EXPECT_EQ(doc.Comments[0].Text, "Editor 2");
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("Editor 2"));
}

TEST_F(CommentsTest, AReplacedDocumentKeepsEditorsOfUnchangedCommentsWithTheirTypedText) {
  Add("K", "eins", "1");
  Add("K", "zwei", "2");
  TForm26* editor = Editor(1);
  In<QPlainTextEdit>(editor, "Memo_Comment")->setPlainText(QStringLiteral("getippt"));
  TForm26* fresh = Editor(-1);
  // A step undone: the same comments in another order, without open flags.
  doc.Comments = {{"K", "zwei", "2", "", 0, false}, {"K", "eins", "1", "", 0, false}};
  window.ShowDocument();
  ASSERT_EQ(window.Editors().size(), 2u);
  EXPECT_EQ(editor->Index(), 0);
  EXPECT_TRUE(doc.Comments[0].EditorOpen);
  EXPECT_EQ(In<QPlainTextEdit>(editor, "Memo_Comment")->toPlainText(), QStringLiteral("getippt"));
  EXPECT_EQ(fresh->Index(), -1);
}

// An undo can take a comment back to another text or away altogether while its editor holds
// typed text: the editor stays with that text. Its OK then asks before replacing the other
// text, or stores the comment anew.
TEST_F(CommentsTest, AReplacedDocumentKeepsEditorsWithTypedTextOfChangedOrGoneComments) {
  Add("K", "eins", "1");
  Add("K", "zwei", "2");
  TForm26* changed = Editor(0);
  TForm26* gone = Editor(1);
  In<QPlainTextEdit>(changed, "Memo_Comment")->setPlainText(QStringLiteral("getippt"));
  In<QPlainTextEdit>(gone, "Memo_Comment")->setPlainText(QStringLiteral("auch getippt"));
  doc.Comments = {{"K", "eins", "anders", "", 0, false}};
  window.ShowDocument();
  ASSERT_EQ(window.Editors().size(), 2u);
  EXPECT_EQ(changed->Index(), 0);
  EXPECT_TRUE(doc.Comments[0].EditorOpen);
  EXPECT_EQ(gone->Index(), -1);
  EXPECT_EQ(In<QPlainTextEdit>(gone, "Memo_Comment")->toPlainText(), QStringLiteral("auch getippt"));

  messages.Answers = {QuestionAnswer::Yes};
  ASSERT_TRUE(changed->Button_OKClick());
  EXPECT_EQ(Texts().size(), 1u);  // asked before replacing "anders"
  EXPECT_EQ(doc.Comments[0].Text, "getippt");
  ASSERT_TRUE(gone->Button_OKClick());
  ASSERT_EQ(doc.Comments.size(), 2u);
  EXPECT_EQ(doc.Comments[1].Caption, "zwei");
  EXPECT_EQ(doc.Comments[1].Text, "auch getippt");
}

TEST_F(CommentsTest, CtrlKLookupIgnoresCaseAndPrefillsANewComment) {
  Add("Funktionen", "C(x)", "groß geschrieben");
  window.ShowDocument();
  TForm26* editor = window.OpenComment("Funktionen", "c(x)", true);
  EXPECT_EQ(editor->Index(), 0);
  editor = window.OpenComment("Konstanten", "ä", true);
  EXPECT_EQ(editor->Index(), -1);
  EXPECT_EQ(In<QComboBox>(editor, "ComboBox_Key")->currentText(), QStringLiteral("Konstanten"));
  EXPECT_EQ(In<QLineEdit>(editor, "Edit_Caption")->text(), QStringLiteral("ä"));
  EXPECT_EQ(window.OpenComment("Funktionen", "c(x)", false)->Index(), -1);
}

TEST_F(CommentsTest, LoadingReopensTheMarkedEditorsAndChangedEditorsAreUnsavedWork) {
  Add("K", "eins", "");
  Add("K", "zwei", "");
  Editor(0);
  // Another project: its "eins" says something else, and it marks "zwei" open.
  doc.Comments = {{"K", "eins", "anders", "", 0, false}, {"K", "zwei", "", "", 0, true}};
  window.ShowDocument();
  ASSERT_EQ(window.Editors().size(), 1u);
  TForm26* editor = window.Editors()[0];
  EXPECT_EQ(editor->Index(), 1);
  EXPECT_FALSE(doc.Comments[0].EditorOpen);

  EXPECT_TRUE(window.SettleEditors());  // nothing changed: nothing asked
  EXPECT_TRUE(messages.Messages.empty());
  In<QPlainTextEdit>(editor, "Memo_Comment")->setPlainText(QStringLiteral("neu"));
  messages.Answers = {QuestionAnswer::Cancel, QuestionAnswer::Yes};
  EXPECT_FALSE(window.SettleEditors());
  EXPECT_EQ(doc.Comments[1].Text, "");
  EXPECT_TRUE(window.SettleEditors());
  EXPECT_EQ(doc.Comments[1].Text, "neu");
  EXPECT_TRUE(window.Editors().empty());
  EXPECT_FALSE(doc.Comments[1].EditorOpen);
}

}  // namespace
}  // namespace zw
