#pragma once
// Keeps the recovery file up to date while the document holds unsaved changes.
//
// The bytes to write are taken from the document by the event loop (Refresh, after each
// change) into a snapshot that any thread may write at any moment: a termination signal
// writes it from its own thread while the GUI thread may be busy with long work.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "document/project_document.h"
#include "project/recovery_file.h"

namespace zw {

class RecoveryKeeper {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kInterval = std::chrono::seconds(60);

  // Claims a fresh id in directory for this run's recovery file.
  RecoveryKeeper(const ProjectDocument& doc, const std::string& directory,
                 std::uint64_t frameLimit = kRecoveryFrameLimit);

  // The clock; tests replace it.
  std::function<Clock::time_point()> Now = [] { return Clock::now(); };
  // Work a window holds that the document does not have yet (the text of an open editor):
  // given a copy of the document, it puts that work in and marks the copy Modified when
  // there was some. Call NoteChange when that work changes.
  std::function<void(ProjectDocument& copy)> AddPendingWork;
  // Told once when the recovery file cannot be written (GUI thread only).
  std::function<void(const std::string& text)> ReportFailure;

  // GUI thread. Called often (a timer): while there is unsaved work (Modified, or a term
  // typed and not yet taken over), the file is written once that has lasted kInterval, and
  // again after every further kInterval.
  void Poll();
  // GUI thread: the snapshot follows the document when it changed (cheap when it did not).
  void Refresh();
  // GUI thread: the next Refresh takes the document again (a change no counter shows, such
  // as a restored or loaded state).
  void NoteChange() { stale_ = true; }
  // GUI thread: writes at once when there is unsaved work.
  void WriteNow();
  // Any thread: writes the last snapshot (the program is being ended), or removes the file
  // when it holds nothing unsaved. True when the file holds the snapshot afterwards.
  bool WriteSnapshot();
  // The work is safe: the file goes, and the interval starts again with the next change.
  void Discard();

  // This run's file.
  const RecoveryFile& File() const { return file_; }
  // The newest recovery file an earlier run left behind (no running program claims it).
  std::optional<RecoveryFile> LeftBehind() const;

 private:
  struct Snapshot {
    bool unsaved = false;
    std::string fileName;
    std::vector<std::uint8_t> bytes;
  };
  // What tells a change the event loop made without a word to the keeper.
  struct Fingerprint {
    std::uint64_t changes = 0, frameDrops = 0;
    bool modified = false, framesCollected = false;
    std::string fileName;
    std::array<std::string, kSlotCount> entryTexts;
  };
  // Whether the document still shows seen_ (compared in place: this runs after every event).
  bool Unchanged() const;
  void Take();
  void Rebuild();
  std::shared_ptr<const Snapshot> Current() const;
  bool WriteLocked(const Snapshot& snapshot);
  void TellFailure();

  const ProjectDocument& doc_;
  std::string directory_;
  std::string id_;
  int folderError_;  // of the folder at the start; kForeignFolder: nothing is written there
  RecoveryClaim claim_;
  RecoveryFile file_;
  std::optional<Clock::time_point> due_;

  mutable std::mutex snapshotMutex_;
  std::shared_ptr<const Snapshot> snapshot_;
  Fingerprint seen_;
  bool stale_ = true;
  Clock::duration buildTime_{};
  Clock::time_point lastBuild_{};

  std::mutex fileMutex_;  // one writer of the files at a time
  bool failureReported_ = false;
  std::string pendingFailure_;  // a failure on another thread, told by the next Poll
};

}  // namespace zw
