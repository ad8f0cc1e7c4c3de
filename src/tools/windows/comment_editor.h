#pragma once
#include <QWidget>
#include <functional>
#include <string>

#include "document/project_document.h"
#include "platform/message_service.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zw {

// TForm26, a comment editor: key, caption and text of one comment (index into Comments, or
// -1 for one not yet saved). A tool window that stays on top; closing destroys it.
class TForm26 : public QWidget {
  Q_OBJECT

 public:
  TForm26(ProjectDocument& doc, MessageService& messages, int index, QWidget* parent);
  ~TForm26() override;

  int Index() const { return index_; }
  // Deleting an earlier comment moves this one up.
  void SetIndex(int index) { index_ = index; }
  // Prefills a new comment (Ctrl+K).
  void Prefill(const std::string& key, const std::string& caption);
  // Shows the editor in front and gives it the keyboard: what the user types next belongs
  // to the comment, not to the field they came from. A new editor starts in the text.
  void Present();
  // The comment as it was when the editor opened.
  const std::string& StartKey() const { return startKey_; }
  const std::string& StartCaption() const { return startCaption_; }
  const std::string& StartText() const { return startText_; }
  // The text, key or caption differ from what the editor started with.
  bool Changed() const;
  // Unsaved work into comments (a copy of the document's, for the recovery file): a changed
  // editor's comment as saving would store it, under the key and caption it had, or a draft
  // caption, when those typed would be refused. False when there was nothing to put in.
  bool AddPendingWork(std::vector<TComment>& comments) const;
  // The key, caption or text was edited.
  std::function<void()> WorkChanged;

  // "Schließen und s&peichern": checks, stores and closes; false when refused (it stays).
  bool Button_OKClick();
  // "&Schließen und nicht speichern" (also Esc and the close box).
  void Button_CancelClick();

  // The comment was stored (new ones: index is its place now); the comments window shows it.
  std::function<void(int index, const std::string& oldKey, const std::string& oldCaption)> Saved;
  // The editor is about to go.
  std::function<void(TForm26*)> Closing;
  // The user login name and the current time (days since 1899-12-30); tests replace them.
  std::function<std::string()> Author;
  std::function<double()> Now;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowComment();

  ProjectDocument& doc_;
  MessageService& messages_;
  int index_;
  QComboBox* key_ = nullptr;
  QLineEdit* caption_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLabel* info_ = nullptr;
  // What the fields started with: the comment as it was when the editor opened.
  std::string startKey_, startCaption_, startText_;
};

// Days since 1899-12-30 (local time, the fraction the time of day) and back, as comments
// store their date.
double CommentDateNow();
QString CommentDateText(double days);

}  // namespace zw
