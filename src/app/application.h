#pragma once
#include <QStringList>
#include <memory>
#include <string>

#include "widgets/color_choice.h"
#include "document/project_document.h"
#include "engine/function_libraries.h"
#include "project/project_commands.h"
#include "project/recovery_keeper.h"
#include "platform/qt/qt_message_service.h"
#include "view/graph_view.h"

class QApplication;

namespace zw {

class QtProjectUi;
class SettingsCommands;
class TForm1;
class TForm2;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class CurveExaminationWindow;
class TForm13;
class TForm16;
class TForm21;
class TForm22;
class TForm23;
class TForm24;
class TForm18;
class TInfo;
class TForm25;
class UndoCommands;

// The running program: the one document, the libraries, the graph view and every window,
// created in the order of the start-up.
class ZeichwerkApplication {
 public:
  // The application's title, the German Qt translation and the decimal point.
  static void Initialise(QApplication& app);

  // Loads the libraries and creates the windows; the functions window shows itself.
  // Without a message service the program's own message boxes are used.
  // settingsPath: the settings file; by default the one the platform's rule names.
  // recoveryDirectory: where unsaved work is kept; by default $XDG_STATE_HOME/zeichwerk.
  explicit ZeichwerkApplication(MessageService* messages = nullptr,
                                std::string settingsPath = {},
                                std::string recoveryDirectory = {});
  ~ZeichwerkApplication();

  ProjectDocument& Document() { return doc_; }
  GraphView& View() { return *view_; }
  FunctionLibraries& Libraries() { return libraries_; }
  TForm1& MainWindow() { return *form1_; }
  TForm2& FunctionsWindow() { return *form2_; }
  TForm8& NewProjectDialog() { return *form8_; }
  TForm9& ExportDialog() { return *form9_; }
  TForm10& PrintDialog() { return *form10_; }
  TForm12& ValueTableWindow() { return *form12_; }
  CurveExaminationWindow& CurveExamination() { return *curveExamination_; }
  TForm13& ExamineExpressions() { return *form13_; }
  TForm16& DeriveFunction() { return *form16_; }
  TForm21& AnimationsWindow() { return *form21_; }
  TForm22& AnimationEditor() { return *form22_; }
  TForm23& CollectionDialog() { return *form23_; }
  TForm24& ConstantValuesWindow() { return *form24_; }
  TForm25& CommentsWindow() { return *form25_; }
  QtProjectUi& ProjectWindowsUi() { return *projectUi_; }
  ProjectCommands& Commands() { return *commands_; }
  const std::string& SettingsPath() const { return settingsPath_; }
  RecoveryKeeper& Recovery() { return *recovery_; }
  UndoCommands& Undo() { return *undo_; }
  MessageService& Messages() { return *messages_; }

  // At start: when unsaved work of an earlier run is there, asks whether to restore it. "Ja"
  // loads it as a modified project, "Nein" removes it.
  void OfferRecovery();

  // `zeichwerk FILE.plt`: the first argument after the program is opened whatever its
  // extension; a missing or unreadable file is reported.
  void OpenCommandLineProject(const QStringList& arguments);

 private:
  void CreateAnimationWindows();
  std::string settingsPath_;
  ProjectDocument doc_;
  FunctionLibraries libraries_;
  QtMessageService qtMessages_;
  MessageService* messages_;
  QtColorChoice colors_;  // the one colour dialog of every window
  std::unique_ptr<GraphView> view_;
  std::unique_ptr<TForm1> form1_;
  TForm8* form8_ = nullptr;    // owned by the main window
  TForm9* form9_ = nullptr;    // owned by the main window
  TForm10* form10_ = nullptr;  // owned by the main window
  TForm11* form11_ = nullptr;  // owned by the main window
  TForm18* form18_ = nullptr;  // owned by the main window
  TInfo* info_ = nullptr;      // owned by the main window
  TForm12* form12_ = nullptr;  // owned by the main window
  CurveExaminationWindow* curveExamination_ = nullptr;  // owned by the main window
  TForm13* form13_ = nullptr;  // owned by the main window
  TForm16* form16_ = nullptr;  // owned by the main window
  TForm25* form25_ = nullptr;  // owned by the main window
  TForm2* form2_ = nullptr;    // owned by the main window
  TForm22* form22_ = nullptr;  // owned by the main window
  TForm23* form23_ = nullptr;  // owned by the main window
  // Windows of their own: they stay usable while playback locks the main window.
  std::unique_ptr<TForm24> form24_;
  std::unique_ptr<TForm21> form21_;
  std::unique_ptr<QtProjectUi> projectUi_;
  std::unique_ptr<ProjectCommands> commands_;
  std::unique_ptr<SettingsCommands> settingsCommands_;
  std::unique_ptr<RecoveryKeeper> recovery_;
  UndoCommands* undo_ = nullptr;  // owned by the main window
};

}  // namespace zw
