#pragma once
// Keeps the recovery file up to date while the document holds unsaved changes.
#include <chrono>
#include <functional>
#include <optional>

#include "document/project_document.h"
#include "persistence/recovery_file.h"

namespace zw {

class RecoveryKeeper {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kInterval = std::chrono::seconds(60);

  RecoveryKeeper(const ProjectDocument& doc, RecoveryFile file);

  // The clock; tests replace it.
  std::function<Clock::time_point()> Now = [] { return Clock::now(); };

  // Called often (a timer): while Modified, the file is written once the document has been
  // modified for kInterval, and again after every further kInterval.
  void Poll();
  // Writes at once when Modified (the program is being ended).
  void WriteNow();
  // The work is safe: the file goes, and the interval starts again with the next change.
  void Discard();

  const RecoveryFile& File() const { return file_; }

 private:
  const ProjectDocument& doc_;
  RecoveryFile file_;
  std::optional<Clock::time_point> due_;
  bool failureReported_ = false;
};

}  // namespace zw
