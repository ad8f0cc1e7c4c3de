#pragma once
// The project commands of the "&Datei" menu (new, open, save, save as, quit, dropped files)
// and the prompt that protects unsaved changes, against an abstract user interface so that
// they run without windows.
#include <optional>
#include <string>
#include <vector>

#include "document/project_document.h"
#include "project/recovery_file.h"

namespace zw {

inline constexpr const char* kApplicationTitle = "Zeichwerk";
inline constexpr const char* kSavePromptCaption = "Bestätigung";
inline constexpr const char* kSavePromptText = "Möchten Sie das aktuelle Projekt jetzt speichern?";
inline constexpr const char* kProjectFileFilter = "Zeichwerk-Dateien (*.plt)|*.plt";
inline constexpr const char* kProjectFileExtension = "plt";
inline constexpr const char* kProjectFileType = "Zeichwerk-Projekt";  // in the file dialogs

enum class SaveAnswer { Yes, No, Cancel };

// What the new-project dialog keeps ("&OK" only while not all of view, constants and
// functions are checked; the value-table parent box is the dialog's business).
struct NewProjectChoices {
  bool View = false;
  bool Constants = false;
  bool Functions = false;
  bool Expressions = false;
  bool XValues = false;
  bool Animations = false;
  bool Comments = false;
};

class ProjectUi {
 public:
  virtual ~ProjectUi() = default;
  // Question beep and the confirmation "Möchten Sie das aktuelle Projekt jetzt speichern?"
  // with "&Ja", "&Nein" and "Abbrechen"; closing the box is Cancel.
  virtual SaveAnswer AskSaveChanges() = 0;
  // The file dialogs; nullopt when cancelled. The save dialog asks before overwriting.
  virtual std::optional<std::string> ChooseOpenPath() = 0;
  virtual std::optional<std::string> ChooseSavePath() = 0;
  // The new-project dialog; nullopt for "Ab&brechen".
  virtual std::optional<NewProjectChoices> ChooseNewProject() = 0;
  virtual void ShowError(const std::string& text) = 0;
  virtual void SetCaption(const std::string& caption) = 0;

  // Hooks for the windows.
  // Commit the entry text of all 26 slots into their terms again.
  virtual void CommitAllEntryTexts() {}
  // Before the current project is given up: work held outside the document (a comment
  // editor's changed text) is saved or dropped as the user says; false when they cancel.
  virtual bool SettleOpenWork() { return true; }
  // Close every open comment editor (the comments are about to go).
  virtual void CloseCommentEditors() {}
  // The document has been replaced by a loaded project: windows show it anew, old comment
  // editors close and those the project marks open are opened.
  virtual void DocumentLoaded() {}
  // The work is safe (saved, or replaced on purpose by a new or opened project): the
  // recovery file goes.
  virtual void DiscardRecovery() {}
  // A new project, or one opened, dropped or recovered, has taken the current one's place
  // (the undo history starts afresh).
  virtual void ProjectReplaced() {}
};

class ProjectCommands {
 public:
  // settingsPath: the settings file that new projects and loading take their defaults from.
  ProjectCommands(ProjectDocument& doc, ProjectUi& ui, std::string settingsPath);

  // Whether the caller may go on and discard the current project. "&Ja" saves first and
  // gives false when the save dialog is cancelled or saving fails.
  bool SavePrompt();

  // A new project that keeps content with something in it (terms, constants, value-table
  // columns or rows, animations, comments) is left modified: that work is saved nowhere.
  void New();
  void Open();
  // Both return whether the project was saved.
  bool Save();
  bool SaveAs();
  // The close query of the main window.
  bool CanClose() { return SavePrompt(); }
  // Only the first file counts; it must be an existing file ending in .plt (any case).
  void DropFiles(const std::vector<std::string>& paths);
  // A file named on the command line: any extension (the user named it); a file that is
  // missing or cannot be read is reported.
  void OpenCommandLine(const std::string& path);
  // Loads path without asking (after the prompt): on success it becomes the current file;
  // on failure the error is shown and nothing changes. Returns whether it was loaded.
  bool OpenFile(const std::string& path);
  // An example project (after the prompt), untitled: "Speichern" asks where its copy goes,
  // so the shipped file is never written. The main window stays where it is: the example's
  // place was made on no particular screen. Returns whether it was loaded.
  bool OpenExample(const std::string& path);
  // Loads the recovered work as a modified project under the file name it had (untitled when
  // it had none). Returns whether it was loaded; on failure the error is shown.
  bool Recover(const RecoveryFile& recovery);

  // Replaces the document by an earlier state of it (undo, redo) and shows it the way a
  // loaded project is shown; the file name stays.
  void RestoreState(ProjectDocument&& state, bool modified);

  // "Zeichwerk" for an untitled project, else "Zeichwerk - [<path>]".
  static std::string Caption(const std::string& fileName);

 private:
  bool SaveTo(const std::string& path);
  bool Load(const std::string& path, const std::string& fileName, bool modified,
            bool keepWindowPlace = false);
  // The windows show the document that has just been put in place.
  void ShowLoaded();

  ProjectDocument& doc_;
  ProjectUi& ui_;
  std::string settingsPath_;
};

}  // namespace zw
