#include "project/project_commands.h"

#include <filesystem>
#include <system_error>

#include "persistence/file_error.h"
#include "persistence/project_file.h"
#include "persistence/reset_operations.h"
#include "persistence/settings_file.h"
#include "platform/user_paths.h"

namespace zw {
namespace {

bool HasProjectExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext == ".PLT";
}

// What a new project keeps that only this session holds: work a save would store.
bool KeepsContent(const ProjectDocument& doc, const NewProjectChoices& keep) {
  bool functions = false;
  for (const FunctionSlot& slot : doc.Functions)
    functions = functions || !slot.EntryText.empty() || !slot.Term.empty();
  bool constants = false;
  for (const Real& value : doc.Constants) constants = constants || value != 0;
  return (keep.Functions && functions) || (keep.Constants && constants) ||
         (keep.Expressions && !doc.ValueTable.Expressions.empty()) ||
         (keep.XValues && !doc.ValueTable.XValues.empty()) ||
         (keep.Animations && !doc.Animations.empty()) ||
         (keep.Comments && !doc.Comments.empty());
}

}  // namespace

ProjectCommands::ProjectCommands(ProjectDocument& doc, ProjectUi& ui, std::string settingsPath)
    : doc_(doc), ui_(ui), settingsPath_(std::move(settingsPath)) {}

std::string ProjectCommands::Caption(const std::string& fileName) {
  if (fileName.empty()) return kApplicationTitle;
  return std::string(kApplicationTitle) + " - [" + fileName + "]";
}

bool ProjectCommands::SavePrompt() {
  if (!ui_.SettleOpenWork()) return false;
  if (!doc_.Modified) return true;
  switch (ui_.AskSaveChanges()) {
    case SaveAnswer::Cancel: return false;
    case SaveAnswer::No: return true;
    case SaveAnswer::Yes: return Save();
  }
  return false;
}

bool ProjectCommands::SaveTo(const std::string& path) {
  try {
    SaveProject(path, doc_);
  } catch (const FileError& error) {
    ui_.ShowError(error.what());
    return false;
  }
  doc_.Modified = false;
  doc_.Changes.NotifySaved();
  ui_.DiscardRecovery();
  return true;
}

bool ProjectCommands::Save() {
  if (doc_.FileName.empty()) return SaveAs();
  return SaveTo(doc_.FileName);
}

bool ProjectCommands::SaveAs() {
  std::optional<std::string> path = ui_.ChooseSavePath();
  if (!path) return false;
  // The file name changes only with a successful save, so it always matches the caption.
  std::string full = FullPath(*path);
  if (!SaveTo(full)) return false;
  doc_.FileName = full;
  ui_.SetCaption(Caption(doc_.FileName));
  return true;
}

bool ProjectCommands::OpenFile(const std::string& path) {
  const std::string full = FullPath(path);
  if (!Load(full, full, false)) return false;
  ui_.DiscardRecovery();
  return true;
}

bool ProjectCommands::Recover(const RecoveryFile& recovery) {
  // The recovery file stays until the work is saved: it is all there is of it.
  return Load(recovery.ProjectPath(), recovery.FormerFileName(), true);
}

bool ProjectCommands::Load(const std::string& path, const std::string& fileName, bool modified,
                           bool keepWindowPlace) {
  const ChangeHub::Action replace(doc_.Changes);
  const ViewSettings before = doc_.View;
  try {
    LoadProject(path, doc_, settingsPath_);
  } catch (const FileError& error) {
    ui_.ShowError(WithFileName(error.what(), path));
    return false;
  }
  if (keepWindowPlace) {
    doc_.View.WindowLeft = before.WindowLeft;
    doc_.View.WindowTop = before.WindowTop;
    doc_.View.WindowWidth = before.WindowWidth;
    doc_.View.WindowHeight = before.WindowHeight;
  }
  doc_.FileName = fileName;
  doc_.Modified = modified;
  ShowLoaded();
  ui_.ProjectReplaced();
  return true;
}

void ProjectCommands::ShowLoaded() {
  ui_.SetCaption(Caption(doc_.FileName));
  ui_.DocumentLoaded();
  ui_.CommitAllEntryTexts();
  doc_.Report({ChangeKind::Everything});
}

void ProjectCommands::RestoreState(ProjectDocument&& state, bool modified) {
  state.FileName = doc_.FileName;
  doc_ = std::move(state);
  doc_.Modified = modified;
  ShowLoaded();
}

void ProjectCommands::Open() {
  if (!SavePrompt()) return;
  std::optional<std::string> path = ui_.ChooseOpenPath();
  if (!path) return;
  OpenFile(*path);
}

bool ProjectCommands::OpenExample(const std::string& path) {
  if (!SavePrompt() || !Load(path, std::string(), false, true)) return false;
  ui_.DiscardRecovery();
  return true;
}

void ProjectCommands::DropFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const std::string& first = paths.front();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(first, ec) || !HasProjectExtension(first)) return;
  if (!SavePrompt()) return;
  OpenFile(first);
}

void ProjectCommands::OpenCommandLine(const std::string& path) {
  if (!SavePrompt()) return;
  OpenFile(path);
}

void ProjectCommands::New() {
  if (!SavePrompt()) return;
  std::optional<NewProjectChoices> keep = ui_.ChooseNewProject();
  if (!keep) return;
  const ChangeHub::Action replace(doc_.Changes);  // the settings' centring goes with it

  const bool keptWork = KeepsContent(doc_, *keep);
  doc_.FileName.clear();
  ui_.SetCaption(Caption(doc_.FileName));
  if (!keep->View) {
    LoadSettings(doc_, false, settingsPath_);
    // What the status bar and the pointer examine goes with the rest of the display.
    ClearExamineExpressions(doc_);
  }
  if (!keep->Constants) ResetConstants(doc_);
  if (keep->Functions) {
    if (!keep->Constants) ui_.CommitAllEntryTexts();
  } else {
    ClearFunctions(doc_);
  }
  if (!keep->Expressions) ClearValueTableColumns(doc_);
  if (!keep->XValues) ClearValueTableRows(doc_);
  if (keep->Animations) doc_.ClearAnimationBuffers();
  else ClearAnimations(doc_);
  if (!keep->Comments) {
    ui_.CloseCommentEditors();
    ClearComments(doc_);
  }
  doc_.Report({ChangeKind::Everything});
  // Kept terms, constants and the like exist nowhere but here until they are saved.
  doc_.Modified = keptWork;
  ui_.DiscardRecovery();
  ui_.ProjectReplaced();
}

}  // namespace zw
