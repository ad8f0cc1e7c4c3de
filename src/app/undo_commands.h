#pragma once
// Undo and redo in the program: at the end of every user action that changed the document
// (a dialog's OK, a committed field, a drag once the button is up, a run of wheel notches)
// its state is recorded; an undo or a redo loads a state back the way a project is opened,
// so that windows, caches and the value table follow.
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "document/project_document.h"
#include "project/project_commands.h"
#include "project/undo_history.h"
#include "view/graph_view.h"

namespace zw {

class UndoCommands : public QObject {
 public:
  UndoCommands(ProjectDocument& doc, GraphView& view, ProjectCommands& commands,
               std::string settingsPath, QObject* parent = nullptr);

  // Records what changed since the last look; runs where a step of the document's changes
  // closes (and after a save).
  void Check();
  void Undo();
  void Redo();
  // A new or opened project: no steps.
  void Reset();
  // The next step recorded carries this name (a dialog's command) instead of one taken from
  // what changed.
  void NameNextStep(std::string name) { nextName_ = std::move(name); }

  // "Rückgängig: Term von a(x)", or "Rückgängig" when there is nothing to undo.
  std::string UndoText() const;
  std::string RedoText() const;
  const UndoHistory& History() const { return history_; }
  // The menu items show the texts anew.
  std::function<void()> Changed;
  // A state that cannot be loaded back is reported through this.
  std::function<void(const std::string&)> ShowError;

 private:
  void Apply(UndoHistory::Restore restore);
  void Seen();
  void Notify() {
    if (Changed) Changed();
  }

  ProjectDocument& doc_;
  GraphView& view_;
  ProjectCommands& commands_;
  std::string settingsPath_;
  UndoHistory history_;
  std::uint64_t seenChanges_ = 0;
  std::uint64_t seenDrops_ = 0;
  std::uint64_t seenContinued_ = 0;
  bool seenModified_ = false;
  std::string nextName_;
  bool applying_ = false;  // an undo or redo is being shown: not a step of its own
  ChangeSubscription steps_;
};

}  // namespace zw
