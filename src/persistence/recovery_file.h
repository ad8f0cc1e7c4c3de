#pragma once
// Unsaved work kept for the next start: the project in the recovery folder, and beside it the
// name of the project file it belongs to (when it has one).
#include <cstdint>
#include <string>

#include "document/project_document.h"

namespace zw {

// Collected frames are left out when they would make the recovery file larger than this.
inline constexpr std::uint64_t kRecoveryFrameLimit = 64ull * 1024 * 1024;

class RecoveryFile {
 public:
  // frameLimit: the largest file that keeps its frames (tests use a small one).
  explicit RecoveryFile(std::string directory, std::uint64_t frameLimit = kRecoveryFrameLimit);

  const std::string& ProjectPath() const { return projectPath_; }
  bool Exists() const;

  // Writes doc atomically, creating the folder; the project file, FileName and Modified are
  // not touched. The frames are left out beyond the frame limit. Throws FileError.
  void Write(const ProjectDocument& doc) const;
  // The FileName of the project that was written ("" for an untitled one).
  std::string FormerFileName() const;
  void Remove() const;

 private:
  std::string projectPath_;
  std::string namePath_;
  std::uint64_t frameLimit_;
};

}  // namespace zw
