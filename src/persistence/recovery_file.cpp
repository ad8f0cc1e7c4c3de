#include "persistence/recovery_file.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "persistence/file_error.h"
#include "persistence/project_file.h"
#include "platform/atomic_replace.h"
#include "platform/regular_file.h"

namespace zw {

RecoveryFile::RecoveryFile(std::string directory, std::uint64_t frameLimit)
    : projectPath_(directory + "/recovery.plt"),
      namePath_(directory + "/recovery-name"),
      frameLimit_(frameLimit) {}

bool RecoveryFile::Exists() const {
  std::error_code ec;
  return std::filesystem::is_regular_file(projectPath_, ec);
}

void RecoveryFile::Write(const ProjectDocument& doc) const {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(projectPath_).parent_path(), ec);
  if (ec) throw FileError(CannotCreateText(projectPath_, ec.value()));
  // The name goes first: a name beside an older project still names that project's file.
  if (doc.FileName.empty()) {
    ::unlink(namePath_.c_str());
  } else if (const int error = AtomicReplace(namePath_, doc.FileName)) {
    throw FileError(CannotCreateText(namePath_, error));
  }
  const bool withFrames =
      !doc.FramesCollected || ProjectFileSize(doc, true) <= frameLimit_;
  SaveProject(projectPath_, doc, withFrames);
}

std::string RecoveryFile::FormerFileName() const {
  std::string name;
  int error = 0;
  return ReadRegularFile(namePath_, name, error) ? name : std::string();
}

void RecoveryFile::Remove() const {
  ::unlink(projectPath_.c_str());
  ::unlink(namePath_.c_str());
}

}  // namespace zw
