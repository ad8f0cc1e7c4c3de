#include "persistence/recovery_keeper.h"

#include <cstdio>

#include "persistence/file_error.h"

namespace zw {

RecoveryKeeper::RecoveryKeeper(const ProjectDocument& doc, RecoveryFile file)
    : doc_(doc), file_(std::move(file)) {}

void RecoveryKeeper::Poll() {
  if (!doc_.Modified) {
    due_.reset();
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
  if (!doc_.Modified) return;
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
