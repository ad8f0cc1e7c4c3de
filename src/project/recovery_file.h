#pragma once
// Unsaved work kept for the next start: the project in the recovery folder, and beside it the
// name of the project file it belongs to (when it has one). Each running program keeps its
// own pair of files, named by an id, and holds a lock on that id while it runs; the files of
// an id nobody holds are what an earlier run left behind.
#include <cstdint>
#include <string>
#include <vector>

#include "document/project_document.h"

namespace zw {

// Collected frames are left out when they would make the recovery file larger than this.
inline constexpr std::uint64_t kRecoveryFrameLimit = 64ull * 1024 * 1024;

class RecoveryFile {
 public:
  // recovery-<id>.plt and recovery-<id>.name in directory. frameLimit: the largest file
  // that keeps its frames (tests use a small one).
  RecoveryFile(std::string directory, std::string id,
               std::uint64_t frameLimit = kRecoveryFrameLimit);

  const std::string& ProjectPath() const { return projectPath_; }
  bool Exists() const;

  // Writes doc atomically, creating the folder; the project file, FileName and Modified are
  // not touched. The frames are left out beyond the frame limit. Throws FileError.
  void Write(const ProjectDocument& doc) const;
  // The two halves of Write: the bytes of the project file for doc, and writing them with
  // the name of the project file they belong to (safe on any thread).
  std::vector<std::uint8_t> BytesOf(const ProjectDocument& doc) const;
  void WriteBytes(const std::string& formerFileName, const std::vector<std::uint8_t>& bytes) const;
  // The FileName of the project that was written ("" for an untitled one).
  std::string FormerFileName() const;
  void Remove() const;
  // Moves the two files into folder (made private when missing), where only the newest
  // `keep` projects stay, so that a wrong "Nein" to the recovery question is not final. When
  // they cannot move they are removed, as Remove does.
  void MoveAside(const std::string& folder, std::size_t keep) const;
  // Other's files become this one's (renamed). False when the project file could not move.
  bool TakeOver(const RecoveryFile& other) const;

 private:
  std::string projectPath_;
  std::string namePath_;
  std::uint64_t frameLimit_;
};

// The claim of a running program on the recovery files of an id: an exclusive lock on
// recovery-<id>.lock, held while the claim lives (the operating system lets go of it when
// the process ends, however it ends).
class RecoveryClaim {
 public:
  // Takes the lock, creating the folder; Held() is false when another claim has it or the
  // folder cannot be made.
  RecoveryClaim(const std::string& directory, const std::string& id);
  ~RecoveryClaim();
  RecoveryClaim(const RecoveryClaim&) = delete;
  RecoveryClaim& operator=(const RecoveryClaim&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  std::string lockPath_;
  int fd_ = -1;
};

// 0 when directory can be made and is the user's own (no other user owns it or may write
// in it), else the errno or kForeignFolder.
int CheckRecoveryFolder(const std::string& directory);

// Removes the locks of runs that ended without letting go of them (killed ones).
void RemoveStaleLocks(const std::string& directory);

// The ids in directory whose recovery project file exists and that no running program
// claims, the newest file first.
std::vector<std::string> LeftRecoveryIds(const std::string& directory);

}  // namespace zw
