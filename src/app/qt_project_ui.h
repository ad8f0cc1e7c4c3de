#pragma once
// The project commands' user interface in the windows: the save question through the message
// service, the file dialogs, the new-project dialog, error boxes, the caption, and bringing
// the windows up to date after a new or loaded project.
#include <QDialog>
#include <QFileDialog>
#include <functional>
#include <optional>
#include <string>

#include "project/project_commands.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

namespace zw {

class TForm1;
class TForm2;
class TForm8;

// The project file dialogs: "Zeichwerk-Dateien (*.plt)", default suffix plt, German dates and
// sizes, the type "Zeichwerk-Projekt". The open dialog takes only an existing file; the save
// dialog asks before overwriting one.
void SetUpProjectFileDialog(QFileDialog& dialog, bool save);

class QtProjectUi : public ProjectUi {
 public:
  QtProjectUi(ProjectDocument& doc, TForm1& form1, TForm2& form2, TForm8& form8,
              GraphView& view, MessageService& messages);

  // The file dialogs ("Zeichwerk-Dateien (*.plt)", default suffix plt); tests replace them.
  std::function<std::optional<std::string>()> OpenPathDialog;
  std::function<std::optional<std::string>()> SavePathDialog;
  // Runs a dialog modally and gives its result; tests replace it to work the dialog directly.
  std::function<int(QDialog&)> RunModal = [](QDialog& dialog) { return dialog.exec(); };

  SaveAnswer AskSaveChanges() override;
  std::optional<std::string> ChooseOpenPath() override { return OpenPathDialog(); }
  std::optional<std::string> ChooseSavePath() override { return SavePathDialog(); }
  std::optional<NewProjectChoices> ChooseNewProject() override;
  void ShowError(const std::string& text) override;
  void SetCaption(const std::string& caption) override;

  // The tool windows join here: after a project was loaded (they show it), before the
  // comments go (editors close).
  std::function<void()> ToolsDocumentLoaded;
  std::function<void()> ToolsCloseCommentEditors;
  std::function<bool()> ToolsSettleOpenWork;

  void CommitAllEntryTexts() override;
  void CloseCommentEditors() override;
  bool SettleOpenWork() override { return !ToolsSettleOpenWork || ToolsSettleOpenWork(); }
  void DocumentLoaded() override;
  void DiscardRecovery() override {
    if (DiscardRecoveryFile) DiscardRecoveryFile();
  }
  std::function<void()> DiscardRecoveryFile;
  void ProjectReplaced() override {
    if (ClearHistory) ClearHistory();
  }
  std::function<void()> ClearHistory;

  // The windows show the document's display part: the main window's client size, the view
  // check items, and the functions window (texts, switches, colours, constants, scales).
  void ShowDisplaySettings();

 private:
  ProjectDocument& doc_;
  TForm1& form1_;
  TForm2& form2_;
  TForm8& form8_;
  GraphView& view_;
  MessageService& messages_;
  ChangeSubscription loaded_;
};

}  // namespace zw
