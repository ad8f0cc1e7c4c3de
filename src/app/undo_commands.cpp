#include "app/undo_commands.h"

#include <map>
#include <utility>

#include "persistence/project_file.h"

namespace zw {
namespace {

constexpr const char* kUndo = "Rückgängig";
constexpr const char* kRedo = "Wiederholen";
constexpr const char* kCannotRestore = "Dieser Schritt kann nicht wiederhergestellt werden.";

// The collected frames of the animations that the restored state has unchanged.
void KeepFrames(ProjectDocument& current, ProjectDocument& restored) {
  bool any = false;
  for (TAnimation& animation : restored.Animations)
    for (TAnimation& old : current.Animations) {
      if (old.Name != animation.Name || old.FrameCount() == 0) continue;
      animation.FrameGraphs = std::move(old.FrameGraphs);
      animation.FrameDifferences = std::move(old.FrameDifferences);
      animation.FramePoints = std::move(old.FramePoints);
      animation.FrameConstants = std::move(old.FrameConstants);
      any = true;
      break;
    }
  restored.FramesCollected = current.FramesCollected && any;
}

}  // namespace

UndoCommands::UndoCommands(ProjectDocument& doc, GraphView& view, ProjectCommands& commands,
                           std::string settingsPath, QObject* parent)
    : QObject(parent),
      doc_(doc),
      view_(view),
      commands_(commands),
      settingsPath_(std::move(settingsPath)) {
  Reset();
  // A step is recorded where a user action ends, and a save is noted when it is done.
  steps_ = doc_.Changes.Subscribe({.Stage = ChangeStage::AfterPicture,
                                  .Kinds = ChangeKinds::All(),
                                  .Changed = {},
                                  .StepClosed =
                                      [this](const ChangeStep&) {
                                        if (!applying_) Check();
                                      },
                                  .Saved = [this] { Check(); }});
}

void UndoCommands::Seen() {
  seenChanges_ = doc_.ChangeCount;
  seenDrops_ = doc_.FrameDropCount;
  seenModified_ = doc_.Modified;
  seenContinued_ = view_.ContinuedChanges();
}

void UndoCommands::Reset() {
  history_.Reset(doc_, !doc_.Modified);
  Seen();
  Notify();
}

void UndoCommands::Check() {
  if (view_.GestureOpen()) return;  // a drag or pinch is one step: recorded when it ends
  const bool changed = doc_.ChangeCount != seenChanges_;
  const bool saved = seenModified_ && !doc_.Modified;
  if (!changed && !saved) return;
  if (changed)
    history_.Record(doc_, doc_.FrameDropCount != seenDrops_, UndoHistory::Clock::now(),
                    view_.ContinuedChanges() != seenContinued_, std::move(nextName_));
  nextName_.clear();
  if (!doc_.Modified) history_.MarkSaved();
  Seen();
  Notify();
}

void UndoCommands::Undo() {
  Check();
  Apply(history_.Undo());
}

void UndoCommands::Redo() {
  Check();
  Apply(history_.Redo());
}

void UndoCommands::Apply(UndoHistory::Restore restore) {
  if (restore.State == nullptr) return;
  ProjectDocument state;
  const std::vector<std::uint8_t>& bytes = restore.State->Bytes;
  try {
    LoadProjectBytes(bytes.data(), bytes.size(), state, settingsPath_);
  } catch (const FileError& error) {
    // The bytes are the program's own writing of a state it had; one its reader refuses
    // (a value no window stores) cannot be restored. The document stays as it is, and the
    // history starts afresh from it.
    Reset();
    if (ShowError) ShowError(std::string(kCannotRestore) + "\n" + error.what());
    return;
  }
  state.View.Intricacy = restore.State->Intricacy;
  // What the windows show stays as it is: their places, which of them are open.
  state.View.WindowLeft = doc_.View.WindowLeft;
  state.View.WindowTop = doc_.View.WindowTop;
  state.View.WindowWidth = doc_.View.WindowWidth;
  state.View.WindowHeight = doc_.View.WindowHeight;
  state.ValueTable.Visible = doc_.ValueTable.Visible;
  // A comment is the one of the same key and caption (several may share a key).
  std::map<std::pair<std::string, std::string>, bool> open;
  for (const TComment& comment : doc_.Comments)
    open[{comment.Key, comment.Caption}] = comment.EditorOpen;
  for (TComment& comment : state.Comments)
    comment.EditorOpen = open[{comment.Key, comment.Caption}];
  state.DefaultSlotColors = doc_.DefaultSlotColors;
  state.ChangeCount = doc_.ChangeCount;
  state.FrameDropCount = doc_.FrameDropCount;
  if (!restore.DropFrames) KeepFrames(doc_, state);
  applying_ = true;
  commands_.RestoreState(std::move(state), !history_.AtSavedState());
  applying_ = false;
  history_.Restored(doc_);
  Seen();
  Notify();
}

std::string UndoCommands::UndoText() const {
  return history_.CanUndo() ? std::string(kUndo) + ": " + history_.UndoName() : kUndo;
}

std::string UndoCommands::RedoText() const {
  return history_.CanRedo() ? std::string(kRedo) + ": " + history_.RedoName() : kRedo;
}

}  // namespace zw
