#include "tools/windows/comments_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "tools/windows/comment_editor.h"
#include "tools/comments.h"
#include "platform/qt/accessible_names.h"

namespace zw {

namespace {

constexpr int kPanelMinHeight = 93;

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TForm25::TForm25(ProjectDocument& doc, MessageService& messages, QWidget* parent)
    : QWidget(parent, Qt::Tool), doc_(doc), messages_(messages) {
  setObjectName(QStringLiteral("Form25"));
  setWindowTitle(QStringLiteral("Kommentare"));

  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("TreeView_Comments"));
  tree_->setHeaderHidden(true);
  NameControl(tree_, QStringLiteral("Kommentare"));
  tree_->setColumnCount(1);
  tree_->setSortingEnabled(true);
  tree_->sortByColumn(0, Qt::AscendingOrder);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { TreeView_CommentsChange(); });
  // At the end of each action that touched comments the tree is checked against them; a new
  // document is shown anew.
  shown_ = doc_.Changes.Subscribe(
      {.Stage = ChangeStage::Windows,
       .Kinds = {ChangeKind::Comments, ChangeKind::Animations, ChangeKind::Everything},
       .Changed = {},
       .StepClosed =
           [this](const ChangeStep& step) {
             if (step.Kinds.Has(ChangeKind::Everything) || !TreeMatchesDocument()) ShowTree();
           },
       .Saved = {}});
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (edit_->isEnabled()) Button_EditClick();
  });

  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo_Comment"));
  memo_->setEnabled(false);
  NameControl(memo_, QStringLiteral("Text des Kommentars"));
  connect(memo_, &QPlainTextEdit::textChanged, this, &TForm25::Memo_CommentChange);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(tree_);
  splitter->addWidget(memo_);
  splitter->setChildrenCollapsible(false);

  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel"));
  panel->setMinimumHeight(kPanelMinHeight);
  auto* newButton = new QPushButton(QStringLiteral("&Neu"), panel);
  newButton->setObjectName(QStringLiteral("Button_New"));
  edit_ = new QPushButton(QStringLiteral("Be&arbeiten"), panel);
  edit_->setObjectName(QStringLiteral("Button_Edit"));
  del_ = new QPushButton(QStringLiteral("Ent&fernen"), panel);
  del_->setObjectName(QStringLiteral("Button_Del"));
  edit_->setEnabled(false);
  del_->setEnabled(false);
  connect(newButton, &QPushButton::clicked, this, &TForm25::Button_NewClick);
  connect(edit_, &QPushButton::clicked, this, &TForm25::Button_EditClick);
  connect(del_, &QPushButton::clicked, this, &TForm25::Button_DelClick);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addWidget(newButton);
  panelLayout->addWidget(edit_);
  panelLayout->addWidget(del_);
  panelLayout->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(splitter, 1);
  layout->addWidget(panel);
  resize(420, 360);
}

TForm25::~TForm25() {
  replacing_ = true;  // the program ends: the document stays as it was saved
  CloseEditors();
}

void TForm25::resizeEvent(QResizeEvent* event) {
  // The text area never grows over the room the buttons need.
  memo_->setMaximumHeight(std::max(0, height() - kPanelMinHeight - 2));
  QWidget::resizeEvent(event);
}

QTreeWidgetItem* TForm25::KeyNode(const std::string& key) const {
  const QString text = Q(key);
  for (int i = 0; i < tree_->topLevelItemCount(); ++i)
    if (tree_->topLevelItem(i)->text(0) == text) return tree_->topLevelItem(i);
  return nullptr;
}

QTreeWidgetItem* TForm25::CommentNode(QTreeWidgetItem* keyNode, const std::string& caption) const {
  if (keyNode == nullptr) return nullptr;
  const QString text = Q(caption);
  for (int i = 0; i < keyNode->childCount(); ++i)
    if (keyNode->child(i)->text(0) == text) return keyNode->child(i);
  return nullptr;
}

QTreeWidgetItem* TForm25::AddCommentNode(const TComment& comment) {
  QTreeWidgetItem* keyNode = KeyNode(comment.Key);
  if (keyNode == nullptr) keyNode = new QTreeWidgetItem(tree_, QStringList(Q(comment.Key)));
  return new QTreeWidgetItem(keyNode, QStringList(Q(comment.Caption)));
}

bool TForm25::TreeMatchesDocument() const {
  std::size_t listed = 0;
  for (int k = 0; k < tree_->topLevelItemCount(); ++k) {
    const QTreeWidgetItem* keyNode = tree_->topLevelItem(k);
    for (int c = 0; c < keyNode->childCount(); ++c) {
      ++listed;
      const std::string key = keyNode->text(0).toStdString();
      const std::string caption = keyNode->child(c)->text(0).toStdString();
      if (FindComment(doc_.Comments, key, caption, false) < 0) return false;
    }
  }
  return listed == doc_.Comments.size();
}

void TForm25::ShowTree() {
  // The comment or key selected stays selected where it is still there (after an undo).
  const QTreeWidgetItem* current = tree_->currentItem();
  const QString key = current == nullptr ? QString()
                      : current->parent() ? current->parent()->text(0)
                                          : current->text(0);
  const QString caption = current && current->parent() ? current->text(0) : QString();
  tree_->clear();
  for (const TComment& comment : doc_.Comments) AddCommentNode(comment);
  tree_->expandAll();
  if (QTreeWidgetItem* keyNode = current ? KeyNode(key.toStdString()) : nullptr) {
    QTreeWidgetItem* node = caption.isNull() ? keyNode : CommentNode(keyNode, caption.toStdString());
    if (node != nullptr) tree_->setCurrentItem(node);
  }
  TreeView_CommentsChange();
}

int TForm25::SelectedComment() const {
  const QTreeWidgetItem* node = tree_->currentItem();
  if (node == nullptr || node->parent() == nullptr) return -1;
  return FindComment(doc_.Comments, node->parent()->text(0).toStdString(),
                     node->text(0).toStdString(), false);
}

void TForm25::SelectComment(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= doc_.Comments.size()) {
    tree_->setCurrentItem(nullptr);
    return;
  }
  const TComment& c = doc_.Comments[static_cast<std::size_t>(index)];
  tree_->setCurrentItem(CommentNode(KeyNode(c.Key), c.Caption));
}

void TForm25::TreeView_CommentsChange() {
  const int index = SelectedComment();
  const bool comment = index >= 0;
  edit_->setEnabled(comment);
  del_->setEnabled(comment);
  memo_->setEnabled(comment);
  showing_ = true;
  memo_->setPlainText(comment ? Q(CommentTextForField(doc_.Comments[static_cast<std::size_t>(index)].Text))
                              : QString());
  showing_ = false;
}

void TForm25::Memo_CommentChange() {
  if (showing_) return;
  const int index = SelectedComment();
  if (index < 0) return;
  doc_.Comments[static_cast<std::size_t>(index)].Text =
      CommentTextFromField(memo_->toPlainText().toStdString());
  doc_.Report({ChangeKind::Comments});
}

void TForm25::Button_NewClick() { OpenEditor(-1); }

void TForm25::Button_EditClick() {
  const int index = SelectedComment();
  if (index >= 0) OpenEditor(index);
}

void TForm25::Button_DelClick() {
  const int index = SelectedComment();
  if (index < 0) return;
  const TComment& c = doc_.Comments[static_cast<std::size_t>(index)];
  if (messages_.Question("Soll der Kommentar \"" + c.Caption + "\" im Schlüssel \"" + c.Key +
                             "\" entfernt werden?",
                         "Kommentar entfernen") != QuestionAnswer::Yes)
    return;
  for (TForm26* editor : std::vector<TForm26*>(editors_))
    if (editor->Index() == index) editor->close();
  QTreeWidgetItem* node = CommentNode(KeyNode(c.Key), c.Caption);
  doc_.Comments.erase(doc_.Comments.begin() + index);
  for (TForm26* editor : editors_)
    if (editor->Index() > index) editor->SetIndex(editor->Index() - 1);
  if (node != nullptr) {
    QTreeWidgetItem* keyNode = node->parent();
    delete node;
    if (keyNode != nullptr && keyNode->childCount() == 0) delete keyNode;
  }
  doc_.Report({ChangeKind::Comments});
  TreeView_CommentsChange();
}

TForm26* TForm25::OpenEditor(int index, bool activate) {
  if (index >= 0) {
    for (TForm26* editor : editors_) {
      if (editor->Index() == index) {
        if (activate) editor->Present();
        return editor;
      }
    }
  }
  auto* editor = new TForm26(doc_, messages_, index, parentWidget());
  editor->Saved = [this](int i, const std::string& oldKey, const std::string& oldCaption) {
    EditorSaved(i, oldKey, oldCaption);
  };
  editor->Closing = [this](TForm26* e) {
    EditorClosing(e);
    if (PendingWorkChanged) PendingWorkChanged();
  };
  editor->WorkChanged = [this] {
    if (PendingWorkChanged) PendingWorkChanged();
  };
  editors_.push_back(editor);
  SetEditorFlag(editor->Index(), true);
  if (activate)
    editor->Present();
  else
    editor->show();
  return editor;
}

void TForm25::AddPendingWork(ProjectDocument& copy) const {
  bool any = false;
  for (const TForm26* editor : editors_) any = editor->AddPendingWork(copy.Comments) || any;
  if (any) copy.Modified = true;
}

TForm26* TForm25::OpenComment(const std::string& key, const std::string& caption, bool ignoreCase) {
  const int index = FindComment(doc_.Comments, key, caption, ignoreCase);
  if (index >= 0) return OpenEditor(index);
  TForm26* editor = OpenEditor(-1);
  editor->Prefill(key, caption);
  return editor;
}

void TForm25::SetEditorFlag(int index, bool open) {
  if (replacing_ || index < 0 || static_cast<std::size_t>(index) >= doc_.Comments.size()) return;
  doc_.Comments[static_cast<std::size_t>(index)].EditorOpen = open;
}

void TForm25::EditorSaved(int index, const std::string& oldKey, const std::string& oldCaption) {
  const TComment& c = doc_.Comments[static_cast<std::size_t>(index)];
  QTreeWidgetItem* node = oldKey.empty() ? nullptr : CommentNode(KeyNode(oldKey), oldCaption);
  if (node == nullptr) {
    node = AddCommentNode(c);
  } else if (oldKey != c.Key) {
    // Moved under the new key as its last child; the old key's node stays, even if empty.
    QTreeWidgetItem* keyNode = KeyNode(c.Key);
    if (keyNode == nullptr) keyNode = new QTreeWidgetItem(tree_, QStringList(Q(c.Key)));
    node->parent()->removeChild(node);
    keyNode->addChild(node);
  }
  node->setText(0, Q(c.Caption));
  tree_->sortItems(0, Qt::AscendingOrder);
  tree_->expandAll();
  tree_->setCurrentItem(node);
  TreeView_CommentsChange();
}

void TForm25::EditorClosing(TForm26* editor) {
  editors_.erase(std::remove(editors_.begin(), editors_.end(), editor), editors_.end());
  SetEditorFlag(editor->Index(), false);
}

void TForm25::CloseEditors() {
  for (TForm26* editor : std::vector<TForm26*>(editors_)) {
    editor->close();
    delete editor;  // at once: a new document must not meet a closing editor
  }
  editors_.clear();
}

void TForm25::ShowDocument() {
  for (TForm26* editor : std::vector<TForm26*>(editors_)) {
    if (editor->Index() < 0) continue;
    const int index = FindComment(doc_.Comments, editor->StartKey(), editor->StartCaption(), false);
    const bool unchanged =
        index >= 0 && doc_.Comments[static_cast<std::size_t>(index)].Text == editor->StartText();
    // Typed text is never dropped unasked (an undo can change or remove the comment): its OK
    // asks before replacing another text, and a comment that is gone is stored anew.
    if (unchanged || editor->Changed()) {
      editor->SetIndex(index);
      SetEditorFlag(index, true);
      continue;
    }
    replacing_ = true;  // the new document's flags are not this editor's
    editor->close();
    delete editor;
    replacing_ = false;
  }
  ShowTree();
  for (std::size_t i = 0; i < doc_.Comments.size(); ++i)
    if (doc_.Comments[i].EditorOpen) OpenEditor(static_cast<int>(i), false);
}

bool TForm25::SettleEditors() {
  std::vector<TForm26*> changed;
  for (TForm26* editor : editors_)
    if (editor->Changed()) changed.push_back(editor);
  if (changed.empty()) return true;
  switch (messages_.Question("In einem geöffneten Kommentar-Editor gibt es ungespeicherte "
                             "Änderungen. Sollen sie gespeichert werden?",
                             "Kommentare")) {
    case QuestionAnswer::Cancel: return false;
    case QuestionAnswer::No: return true;
    case QuestionAnswer::Yes: break;
  }
  for (TForm26* editor : changed) {
    if (!editor->Button_OKClick()) {
      editor->raise();
      return false;  // refused: the editor says why and stays open
    }
  }
  return true;
}

}  // namespace zw
