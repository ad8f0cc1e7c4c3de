#pragma once
// Keeps the recovery file up to date while the document holds unsaved changes.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "document/project_document.h"
#include "persistence/recovery_file.h"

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

  // Called often (a timer): while there is unsaved work (Modified, or a term typed and not
  // yet taken over), the file is written once that has lasted kInterval, and again after
  // every further kInterval.
  void Poll();
  // Writes at once when there is unsaved work (the program is being ended).
  void WriteNow();
  // The work is safe: the file goes, and the interval starts again with the next change.
  void Discard();

  // This run's file.
  const RecoveryFile& File() const { return file_; }
  // The newest recovery file an earlier run left behind (no running program claims it).
  std::optional<RecoveryFile> LeftBehind() const;

 private:
  const ProjectDocument& doc_;
  std::string directory_;
  std::string id_;
  RecoveryClaim claim_;
  RecoveryFile file_;
  std::optional<Clock::time_point> due_;
  bool failureReported_ = false;
};

}  // namespace zw
