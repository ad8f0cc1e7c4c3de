#pragma once
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "document/project_document.h"
#include "platform/message_service.h"

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zw {

class TForm26;

// TForm25, "Kommentare": the comments as a tree of keys and captions, the text of the
// selected one, and the editors (TForm26) it opens. A tool window that stays on top.
class TForm25 : public QWidget {
  Q_OBJECT

 public:
  TForm25(ProjectDocument& doc, MessageService& messages, QWidget* parent = nullptr);
  ~TForm25() override;

  // The editor of comment index (brought to the front when open), or a new one for -1;
  // it takes the keyboard unless activate is false (editors reopened with a project).
  TForm26* OpenEditor(int index, bool activate = true);
  // The comment filed under key with this caption (the caption compared as ignoreCase
  // says): its editor, or a new editor with key and caption filled in.
  TForm26* OpenComment(const std::string& key, const std::string& caption, bool ignoreCase);
  // The open editors, in the order they were opened.
  const std::vector<TForm26*>& Editors() const { return editors_; }
  // Closes every editor without saving.
  void CloseEditors();
  // The open editors' unsaved work into a copy of the document (for the recovery file),
  // marked Modified when there was some.
  void AddPendingWork(ProjectDocument& copy) const;
  // An editor's fields changed, or an editor went.
  std::function<void()> PendingWorkChanged;
  // The document was replaced (a project loaded, a step undone): the tree shows its
  // comments; an editor whose comment is still there as it started (key, caption, text)
  // stays with what is typed in it, new-comment editors stay, the others close; the
  // editors the document marks open are opened.
  void ShowDocument();
  // The tree shows the document's comments anew (after a reset); editors stay.
  void ShowTree();
  // Before the project is given up: editors with changed texts are saved or dropped as the
  // user answers; false when the user cancels.
  bool SettleEditors();

  QTreeWidget* Tree() const { return tree_; }
  // Selects the node of comment index (none for -1).
  void SelectComment(int index);
  // The comment of the selected node, or -1.
  int SelectedComment() const;

  void TreeView_CommentsChange();
  void Memo_CommentChange();
  void Button_NewClick();
  void Button_EditClick();
  void Button_DelClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTreeWidgetItem* KeyNode(const std::string& key) const;
  QTreeWidgetItem* CommentNode(QTreeWidgetItem* keyNode, const std::string& caption) const;
  QTreeWidgetItem* AddCommentNode(const TComment& comment);
  // Whether the tree lists exactly the document's comments (another window may remove one).
  bool TreeMatchesDocument() const;
  void EditorSaved(int index, const std::string& oldKey, const std::string& oldCaption);
  void EditorClosing(TForm26* editor);
  void SetEditorFlag(int index, bool open);

  ProjectDocument& doc_;
  MessageService& messages_;
  QTreeWidget* tree_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* del_ = nullptr;
  std::vector<TForm26*> editors_;
  bool showing_ = false;  // the memo is being filled, not typed into
  bool replacing_ = false;  // the document was replaced: old editors leave it alone
  ChangeSubscription shown_;
};

}  // namespace zw
