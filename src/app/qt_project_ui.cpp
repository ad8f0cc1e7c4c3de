#include "app/qt_project_ui.h"

#include <QFile>
#include <QFileDialog>

#include "app/main_window.h"
#include "functions/windows/functions_window.h"
#include "project/windows/new_project_dialog.h"
#include "platform/qt/german_file_details.h"

namespace zw {

namespace {

std::optional<std::string> ChooseProjectPath(QWidget* parent, bool save) {
  QFileDialog dialog(parent);
  SetUpProjectFileDialog(dialog, save);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

}  // namespace

void SetUpProjectFileDialog(QFileDialog& dialog, bool save) {
  dialog.setNameFilter(QString::fromUtf8(kProjectFileFilter).section(QLatin1Char('|'), 0, 0));
  dialog.setDefaultSuffix(QString::fromUtf8(kProjectFileExtension));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  UseGermanFileDetails(dialog, QString::fromUtf8(kProjectFileExtension),
                       QString::fromUtf8(kProjectFileType));
}

QtProjectUi::QtProjectUi(ProjectDocument& doc, TForm1& form1, TForm2& form2, TForm8& form8,
                         GraphView& view, MessageService& messages)
    : OpenPathDialog([&form1] { return ChooseProjectPath(&form1, false); }),
      SavePathDialog([&form1] { return ChooseProjectPath(&form1, true); }),
      doc_(doc),
      form1_(form1),
      form2_(form2),
      form8_(form8),
      view_(view),
      messages_(messages) {
  // A new document: the windows show its display part before the picture is drawn.
  loaded_ = doc_.Changes.Subscribe({.Stage = ChangeStage::Windows,
                                   .Kinds = {ChangeKind::Everything},
                                   .Changed = [this](const DocumentChange&) { ShowDisplaySettings(); },
                                   .StepClosed = {},
                                   .Saved = {}});
}

SaveAnswer QtProjectUi::AskSaveChanges() {
  switch (messages_.Question(kSavePromptText, kSavePromptCaption)) {
    case QuestionAnswer::Yes: return SaveAnswer::Yes;
    case QuestionAnswer::No: return SaveAnswer::No;
    case QuestionAnswer::Cancel: break;
  }
  return SaveAnswer::Cancel;
}

std::optional<NewProjectChoices> QtProjectUi::ChooseNewProject() {
  if (RunModal(form8_) != QDialog::Accepted) return std::nullopt;
  return form8_.Choices();
}

void QtProjectUi::ShowError(const std::string& text) { messages_.Warning(text, kApplicationTitle); }

void QtProjectUi::SetCaption(const std::string& caption) {
  form1_.setWindowTitle(QString::fromStdString(caption));
}

void QtProjectUi::CommitAllEntryTexts() {
  for (int n = 0; n < kSlotCount; ++n) form2_.CommitTerm(n);
}

void QtProjectUi::ShowDisplaySettings() {
  form1_.SetClientSize(doc_.View.WindowWidth, doc_.View.WindowHeight);
  form1_.ShowViewSwitches();
  form2_.ShowDocument();
}

void QtProjectUi::CloseCommentEditors() {
  if (ToolsCloseCommentEditors) ToolsCloseCommentEditors();
}

void QtProjectUi::DocumentLoaded() {
  // A project brings its own window position; the settings file's is only read at start.
  form1_.move(doc_.View.WindowLeft, doc_.View.WindowTop);
  form1_.SetLoadedClientSize(doc_.View.WindowWidth, doc_.View.WindowHeight);
  ShowDisplaySettings();
  if (ToolsDocumentLoaded) ToolsDocumentLoaded();
}

}  // namespace zw
