#include "project/recovery_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "persistence/file_descriptor.h"
#include "persistence/file_error.h"
#include "persistence/project_file.h"
#include "platform/atomic_replace.h"
#include "platform/private_folder.h"
#include "platform/regular_file.h"

namespace zw {

namespace {

constexpr const char* kPrefix = "recovery-";
constexpr const char* kProjectSuffix = ".plt";
constexpr const char* kLockSuffix = ".lock";
// Unsaved work and the path of the project are the user's alone.
constexpr mode_t kPrivateMode = 0600;

std::string Base(const std::string& directory, const std::string& id) {
  return directory + "/" + kPrefix + id;
}

std::string NameIn(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The recovery folder, created when create is set; -1 with error set when it cannot be
// made or is not the user's own.
int OpenFolder(const std::string& directory, bool create, int& error) {
  if (create && (error = MakePrivateFolders(directory)) != 0) return -1;
  return OpenOwnFolder(directory, error);
}

// The id of a recovery file name with suffix, or "".
std::string IdOf(const std::string& name, const char* suffix) {
  const std::size_t prefix = std::char_traits<char>::length(kPrefix);
  const std::size_t tail = std::char_traits<char>::length(suffix);
  if (name.size() <= prefix + tail || !name.starts_with(kPrefix) || !name.ends_with(suffix))
    return "";
  return name.substr(prefix, name.size() - prefix - tail);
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
  int error = 0;
  // Everything happens inside the checked folder, and no link in it is followed: whoever
  // could plant one there would have the program write through it.
  Fd folder(OpenFolder(std::filesystem::path(projectPath_).parent_path().string(), true, error));
  if (folder.get() < 0) throw FileError(CannotCreateText(projectPath_, error));
  const auto write = [&](const std::string& path, const void* data, std::size_t size) {
    if (const int failed = ReplaceInFolder(folder.get(), NameIn(path), kPrivateMode,
                                           [&](int fd) { return WriteAll(fd, data, size); }))
      throw FileError(CannotCreateText(path, failed));
  };
  // The name goes first: a name beside an older project still names that project's file.
  if (formerFileName.empty()) ::unlinkat(folder.get(), NameIn(namePath_).c_str(), 0);
  else write(namePath_, formerFileName.data(), formerFileName.size());
  write(projectPath_, bytes.data(), bytes.size());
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

void RecoveryFile::MoveAside(const std::string& folder, std::size_t keep) const {
  if (MakePrivateFolders(folder) == 0) {
    const std::string to = folder + "/";
    if (::rename(namePath_.c_str(), (to + NameIn(namePath_)).c_str()) != 0)
      ::unlink((to + NameIn(namePath_)).c_str());  // no name now: none from an older file
    ::rename(projectPath_.c_str(), (to + NameIn(projectPath_)).c_str());
  }
  Remove();
  // The newest stay; an old project goes with its name.
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> kept;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == kProjectSuffix && entry.is_regular_file(ec))
      kept.emplace_back(entry.last_write_time(ec), entry.path());
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = keep; i < kept.size(); ++i) {
    std::filesystem::remove(kept[i].second, ec);
    std::filesystem::remove(std::filesystem::path(kept[i].second).replace_extension(".name"), ec);
  }
}

bool RecoveryFile::TakeOver(const RecoveryFile& other) const {
  if (::rename(other.namePath_.c_str(), namePath_.c_str()) != 0) ::unlink(namePath_.c_str());
  return ::rename(other.projectPath_.c_str(), projectPath_.c_str()) == 0;
}

RecoveryClaim::RecoveryClaim(const std::string& directory, const std::string& id)
    : lockPath_(Base(directory, id) + kLockSuffix) {
  int error = 0;
  Fd folder(OpenFolder(directory, true, error));
  if (folder.get() < 0) return;
  fd_ = ::openat(folder.get(), NameIn(lockPath_).c_str(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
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

int CheckRecoveryFolder(const std::string& directory) {
  int error = 0;
  Fd folder(OpenFolder(directory, true, error));
  return error;
}

void RemoveStaleLocks(const std::string& directory) {
  int error = 0;
  Fd folder(OpenFolder(directory, false, error));
  if (folder.get() < 0) return;
  DIR* entries = ::fdopendir(::dup(folder.get()));
  if (entries == nullptr) return;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    if (IdOf(name, kLockSuffix).empty()) continue;
    // A lock nobody holds belongs to a run that ended without letting go of it.
    Fd lock(::openat(folder.get(), name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (lock.get() >= 0 && ::flock(lock.get(), LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(folder.get(), name.c_str(), 0);
  }
  ::closedir(entries);
}

std::vector<std::string> LeftRecoveryIds(const std::string& directory) {
  int error = 0;
  // Files in a folder others may write could be anyone's: none is offered.
  if (Fd(OpenFolder(directory, false, error)).get() < 0) return {};
  std::vector<std::pair<std::filesystem::file_time_type, std::string>> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    std::string id = IdOf(entry.path().filename().string(), kProjectSuffix);
    if (id.empty() || !entry.is_regular_file(ec)) continue;
    if (!RecoveryClaim(directory, id).Held()) continue;  // its program is running
    found.emplace_back(entry.last_write_time(ec), std::move(id));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> ids;
  for (auto& [time, id] : found) ids.push_back(std::move(id));
  return ids;
}

}  // namespace zw
