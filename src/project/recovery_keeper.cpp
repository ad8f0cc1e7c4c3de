#include "project/recovery_keeper.h"

#include <unistd.h>

#include <cstdio>

#include "persistence/file_error.h"
#include "platform/system_error_text.h"

namespace zw {

namespace {

// The process id alone could come back for a later run while files of the earlier one wait.
std::string NewRunId() {
  return std::to_string(::getpid()) + "-" +
         std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
}

// Modified, or a term typed into its field and not yet taken over: the project file stores
// the field's text, so that is work a save would keep.
bool Unsaved(const ProjectDocument& doc) {
  if (doc.Modified) return true;
  for (const FunctionSlot& slot : doc.Functions)
    if (slot.EntryText != slot.Term) return true;
  return false;
}

// Taking a large document again after every keystroke would slow the program down: a
// refresh that took longer than a moment waits until four times its own duration has passed
// since the last one.
constexpr int kRefreshShare = 4;
constexpr std::chrono::milliseconds kQuickBuild{5};

}  // namespace

RecoveryKeeper::RecoveryKeeper(const ProjectDocument& doc, const std::string& directory,
                               std::uint64_t frameLimit)
    : doc_(doc),
      directory_(directory),
      id_(NewRunId()),
      folderError_(CheckRecoveryFolder(directory_)),
      claim_(directory_, id_),
      file_(directory_, id_, frameLimit),
      snapshot_(std::make_shared<const Snapshot>()) {
  if (folderError_ == 0) {
    RemoveStaleLocks(directory_);
    return;
  }
  // Said once, at the start: in a folder another user controls nothing is written at all.
  std::fprintf(stderr, "zeichwerk: %s: %s\n", directory_.c_str(), SystemErrorText(folderError_).c_str());
  pendingFailure_ =
      "Der Ordner \"" + directory_ + "\" ist nicht verwendbar. " + SystemErrorText(folderError_);
  failureReported_ = true;
}

std::optional<RecoveryFile> RecoveryKeeper::LeftBehind() const {
  for (const std::string& id : LeftRecoveryIds(directory_))
    if (id != id_) return RecoveryFile(directory_, id);
  return std::nullopt;
}

bool RecoveryKeeper::Unchanged() const {
  if (seen_.changes != doc_.ChangeCount || seen_.frameDrops != doc_.FrameDropCount ||
      seen_.modified != doc_.Modified || seen_.framesCollected != doc_.FramesCollected ||
      seen_.fileName != doc_.FileName)
    return false;
  for (int i = 0; i < kSlotCount; ++i)
    if (seen_.entryTexts[i] != doc_.Functions[i].EntryText) return false;
  return true;
}

void RecoveryKeeper::Take() {
  seen_.changes = doc_.ChangeCount;
  seen_.frameDrops = doc_.FrameDropCount;
  seen_.modified = doc_.Modified;
  seen_.framesCollected = doc_.FramesCollected;
  seen_.fileName = doc_.FileName;
  for (int i = 0; i < kSlotCount; ++i) seen_.entryTexts[i] = doc_.Functions[i].EntryText;
}

void RecoveryKeeper::Rebuild() {
  const Clock::time_point start = Clock::now();
  auto snapshot = std::make_shared<Snapshot>();
  const auto fill = [&](const ProjectDocument& doc) {
    snapshot->unsaved = Unsaved(doc);
    if (!snapshot->unsaved) return;
    snapshot->fileName = doc.FileName;
    snapshot->bytes = file_.BytesOf(doc);
  };
  if (AddPendingWork) {
    ProjectDocument copy = doc_;
    AddPendingWork(copy);
    fill(copy);
  } else {
    fill(doc_);
  }
  {
    const std::lock_guard<std::mutex> lock(snapshotMutex_);
    snapshot_ = std::move(snapshot);
  }
  Take();
  stale_ = false;
  lastBuild_ = Clock::now();
  buildTime_ = lastBuild_ - start;
}

void RecoveryKeeper::Refresh() {
  if (!stale_ && Unchanged()) return;
  if (buildTime_ > kQuickBuild && Clock::now() - lastBuild_ < kRefreshShare * buildTime_)
    return;  // a later poll takes it
  Rebuild();
}

std::shared_ptr<const RecoveryKeeper::Snapshot> RecoveryKeeper::Current() const {
  const std::lock_guard<std::mutex> lock(snapshotMutex_);
  return snapshot_;
}

void RecoveryKeeper::Poll() {
  Refresh();
  TellFailure();
  if (!Unsaved(doc_) && !Current()->unsaved) {
    // Undone back to the saved state: an older copy is no longer the user's work.
    Discard();
    return;
  }
  const Clock::time_point now = Now();
  if (!due_) {
    due_ = now + kInterval;
    return;
  }
  if (now < *due_) return;
  WriteNow();
  due_ = now + kInterval;
}

void RecoveryKeeper::WriteNow() {
  Rebuild();
  WriteSnapshot();
  TellFailure();
}

void RecoveryKeeper::TellFailure() {
  std::string failure;
  {
    const std::lock_guard<std::mutex> lock(fileMutex_);
    failure.swap(pendingFailure_);
  }
  if (!failure.empty() && ReportFailure) ReportFailure(failure);
}

bool RecoveryKeeper::WriteSnapshot() {
  const std::shared_ptr<const Snapshot> snapshot = Current();
  const std::lock_guard<std::mutex> lock(fileMutex_);
  return WriteLocked(*snapshot);
}

bool RecoveryKeeper::WriteLocked(const Snapshot& snapshot) {
  if (folderError_ == kForeignFolder) return false;
  if (!snapshot.unsaved) {
    file_.Remove();
    return false;
  }
  try {
    file_.WriteBytes(snapshot.fileName, snapshot.bytes);
    return true;
  } catch (const FileError& error) {
    // No box every minute: said once, tried again later. The GUI thread tells it.
    if (!failureReported_) {
      std::fprintf(stderr, "zeichwerk: %s\n", error.what());
      pendingFailure_ = error.what();
    }
    failureReported_ = true;
    return false;
  }
}

void RecoveryKeeper::Discard() {
  {
    // A signal from now on finds nothing to keep, until the next change is taken.
    const std::lock_guard<std::mutex> lock(snapshotMutex_);
    snapshot_ = std::make_shared<const Snapshot>();
  }
  if (folderError_ != kForeignFolder) {
    const std::lock_guard<std::mutex> lock(fileMutex_);
    file_.Remove();
  }
  due_.reset();
}

}  // namespace zw
