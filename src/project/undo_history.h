#pragma once
// Undo and redo: a bounded history of document states, each kept as the bytes of its project
// file without frame buffers (and the display values a project file does not hold). Plain
// C++; the window layer records after each change and loads a state back through the same
// path as opening a project.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "document/project_document.h"

namespace zw {

// One state of the document.
struct DocumentState {
  std::vector<std::uint8_t> Bytes;  // the project file, frames left out
  std::int32_t Intricacy = 100;     // kept in the settings file, not in projects
  std::size_t Size() const { return Bytes.size() + sizeof(DocumentState); }
};

// The document without its frame buffers (copied without copying them).
ProjectDocument CopyWithoutFrames(const ProjectDocument& doc);
DocumentState CaptureState(const ProjectDocument& doc);

// The name of the change from before to after, for "Rückgängig: <name>": "Term von a(x)",
// "Ansicht verschoben", "Konstante A", ...
std::string DescribeChange(const ProjectDocument& before, const ProjectDocument& after);

class UndoHistory {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kMaxSteps = 100;
  static constexpr std::size_t kMaxBytes = 64u << 20;
  // Changes of a run (wheel turns) this close together, of the same name, are one step.
  static constexpr std::chrono::milliseconds kMergeWindow{500};

  // What an undo or a redo hands back: the state to load, and whether the collected frames
  // no longer fit it (the step it crosses dropped frames when it was made).
  struct Restore {
    const DocumentState* State = nullptr;
    bool DropFrames = false;
  };

  // The document as it stands becomes the start: no steps (a new, opened or dropped project).
  // saved: it is also the state on disk (a new project that kept work is not).
  void Reset(const ProjectDocument& doc, bool saved = true);
  // After a change: the state before it becomes an undo step named after the change, and
  // the redo steps go. Nothing happens when nothing a project holds changed. partOfRun: the
  // change may fold into the step before it (a run of wheel turns); typing in a comment is
  // such a run by itself. A name given names the step in place of the change's description
  // (a dialog's command: "Bereich").
  void Record(const ProjectDocument& doc, bool droppedFrames, Clock::time_point now,
              bool partOfRun = false, std::string name = {});
  // The current state is the one on disk (after a save).
  void MarkSaved();
  // After an undo or a redo has been loaded into doc: later changes are named against it.
  void Restored(const ProjectDocument& doc);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  const std::string& UndoName() const { return undo_.back().Name; }
  const std::string& RedoName() const { return redo_.back().Name; }
  // Step back or forward; the returned state stays valid until the next call.
  Restore Undo();
  Restore Redo();
  // Whether the current state is the saved one (Modified is false there).
  bool AtSavedState() const { return current_.State.Bytes == saved_; }

  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }
  std::size_t MemoryUsed() const;

 private:
  struct Step {
    DocumentState State;  // the state on the other side of the step
    std::string Name;
    bool DropsFrames = false;
    Clock::time_point Time;
  };
  struct Current {
    ProjectDocument Doc;  // for naming the next change
    DocumentState State;
  };
  void Trim();

  std::deque<Step> undo_;
  std::deque<Step> redo_;
  Current current_;
  std::vector<std::uint8_t> saved_;
  bool mergeable_ = false;  // a run may continue the last step (not after a save, undo or redo)
  int typedComment_ = -1;   // the note the last step typed in
};

}  // namespace zw
