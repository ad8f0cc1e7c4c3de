#include "persistence/project_commands.h"

#include <filesystem>
#include <system_error>

#include "persistence/file_error.h"
#include "persistence/project_file.h"
#include "persistence/reset_operations.h"
#include "persistence/settings_file.h"

namespace zw {
namespace {

bool HasProjectExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext == ".PLT";
}

std::string FullPath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

}  // namespace

ProjectCommands::ProjectCommands(ProjectDocument& doc, ProjectUi& ui, std::string settingsPath)
    : doc_(doc), ui_(ui), settingsPath_(std::move(settingsPath)) {}

std::string ProjectCommands::Caption(const std::string& fileName) {
  if (fileName.empty()) return kApplicationTitle;
  return std::string(kApplicationTitle) + " - [" + fileName + "]";
}

bool ProjectCommands::SavePrompt() {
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
  std::string full = FullPath(path);
  try {
    LoadProject(full, doc_, settingsPath_);
  } catch (const FileError& error) {
    ui_.ShowError(error.what());
    return false;
  }
  doc_.FileName = full;
  doc_.Modified = false;
  ui_.SetCaption(Caption(doc_.FileName));
  ui_.DocumentLoaded();
  ui_.CommitAllEntryTexts();
  ui_.RecomputeAndRedraw();
  return true;
}

void ProjectCommands::Open() {
  if (!SavePrompt()) return;
  std::optional<std::string> path = ui_.ChooseOpenPath();
  if (!path) return;
  OpenFile(*path);
}

void ProjectCommands::DropFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const std::string& first = paths.front();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(first, ec) || !HasProjectExtension(first)) return;
  if (!SavePrompt()) return;
  OpenFile(first);
}

void ProjectCommands::New() {
  if (!SavePrompt()) return;
  std::optional<NewProjectChoices> keep = ui_.ChooseNewProject();
  if (!keep) return;

  doc_.FileName.clear();
  ui_.SetCaption(Caption(doc_.FileName));
  if (!keep->View) LoadSettings(doc_, false, settingsPath_);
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
  ui_.RecomputeAndRedraw();
  doc_.Modified = false;
}

}  // namespace zw
