#include "persistence/recovery_keeper.h"

#include <unistd.h>

#include <cstdio>

#include "persistence/file_error.h"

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

}  // namespace

RecoveryKeeper::RecoveryKeeper(const ProjectDocument& doc, const std::string& directory,
                               std::uint64_t frameLimit)
    : doc_(doc),
      directory_(directory),
      id_(NewRunId()),
      claim_(directory_, id_),
      file_(directory_, id_, frameLimit) {}

std::optional<RecoveryFile> RecoveryKeeper::LeftBehind() const {
  for (const std::string& id : LeftRecoveryIds(directory_))
    if (id != id_) return RecoveryFile(directory_, id);
  return std::nullopt;
}

void RecoveryKeeper::Poll() {
  if (!Unsaved(doc_)) {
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
  if (!Unsaved(doc_)) {
    Discard();
    return;
  }
  try {
    file_.Write(doc_);
  } catch (const FileError& error) {
    // No box: it would interrupt the user every minute. Said once, tried again later.
    if (!failureReported_) std::fprintf(stderr, "zeichwerk: %s\n", error.what());
    failureReported_ = true;
  }
}

void RecoveryKeeper::Discard() {
  file_.Remove();
  due_.reset();
}

}  // namespace zw
