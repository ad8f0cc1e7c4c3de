#include "persistence/recovery_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <system_error>

#include "persistence/file_error.h"
#include "persistence/file_replace.h"
#include "persistence/project_file.h"
#include "platform/atomic_replace.h"
#include "platform/regular_file.h"

namespace zw {

namespace {

constexpr const char* kPrefix = "recovery-";
constexpr const char* kProjectSuffix = ".plt";

std::string Base(const std::string& directory, const std::string& id) {
  return directory + "/" + kPrefix + id;
}

}  // namespace

RecoveryFile::RecoveryFile(std::string directory, std::string id, std::uint64_t frameLimit)
    : projectPath_(Base(directory, id) + kProjectSuffix),
      namePath_(Base(directory, id) + ".name"),
      frameLimit_(frameLimit) {}

bool RecoveryFile::Exists() const {
  std::error_code ec;
  return std::filesystem::is_regular_file(projectPath_, ec);
}

void RecoveryFile::Write(const ProjectDocument& doc) const { WriteBytes(doc.FileName, BytesOf(doc)); }

std::vector<std::uint8_t> RecoveryFile::BytesOf(const ProjectDocument& doc) const {
  const bool withFrames = !doc.FramesCollected || ProjectFileSize(doc, true) <= frameLimit_;
  return SaveProjectBytes(doc, withFrames);
}

void RecoveryFile::WriteBytes(const std::string& formerFileName,
                              const std::vector<std::uint8_t>& bytes) const {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(projectPath_).parent_path(), ec);
  if (ec) throw FileError(CannotCreateText(projectPath_, ec.value()));
  // The name goes first: a name beside an older project still names that project's file.
  if (formerFileName.empty()) {
    ::unlink(namePath_.c_str());
  } else if (const int error = AtomicReplace(namePath_, formerFileName)) {
    throw FileError(CannotCreateText(namePath_, error));
  }
  ReplaceFile(projectPath_, bytes.data(), bytes.size());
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

bool RecoveryFile::TakeOver(const RecoveryFile& other) const {
  if (::rename(other.namePath_.c_str(), namePath_.c_str()) != 0) ::unlink(namePath_.c_str());
  return ::rename(other.projectPath_.c_str(), projectPath_.c_str()) == 0;
}

RecoveryClaim::RecoveryClaim(const std::string& directory, const std::string& id)
    : lockPath_(Base(directory, id) + ".lock") {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RecoveryClaim::~RecoveryClaim() {
  if (fd_ < 0) return;
  ::unlink(lockPath_.c_str());
  ::close(fd_);
}

std::vector<std::string> LeftRecoveryIds(const std::string& directory) {
  std::vector<std::pair<std::filesystem::file_time_type, std::string>> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    const std::size_t prefix = std::char_traits<char>::length(kPrefix);
    const std::size_t suffix = std::char_traits<char>::length(kProjectSuffix);
    if (name.size() <= prefix + suffix || !name.starts_with(kPrefix) ||
        !name.ends_with(kProjectSuffix) || !entry.is_regular_file(ec))
      continue;
    std::string id = name.substr(prefix, name.size() - prefix - suffix);
    if (!RecoveryClaim(directory, id).Held()) continue;  // its program is running
    found.emplace_back(entry.last_write_time(ec), std::move(id));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> ids;
  for (auto& [time, id] : found) ids.push_back(std::move(id));
  return ids;
}

}  // namespace zw
