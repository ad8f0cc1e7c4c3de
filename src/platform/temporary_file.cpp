#include "platform/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>
#include <functional>
#include <random>

namespace zw {
namespace {

constexpr const char* kMarker = ".zw-";
constexpr std::size_t kRandomLength = 6;
// Room for the marker, a process id and the random part within a file name's 255 bytes.
constexpr std::size_t kNameRoom = 200;

std::string RandomPart() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  std::string part;
  for (std::size_t i = 0; i < kRandomLength; ++i) part += kLetters[pick(generator)];
  return part;
}

// The writer's process id of a name of the pattern, or 0.
pid_t WriterOf(const std::string& name) {
  if (name.size() < kRandomLength + 8 || name[0] != '.') return 0;
  const std::size_t dash = name.size() - kRandomLength - 1;
  if (name[dash] != '-') return 0;
  for (std::size_t i = dash + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return 0;
  const std::size_t marker = name.rfind(kMarker, dash);
  const std::size_t digits = marker + std::char_traits<char>::length(kMarker);
  if (marker == std::string::npos || marker == 0 || digits == dash || dash - digits > 9) return 0;
  pid_t pid = 0;
  for (std::size_t i = digits; i < dash; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

bool Gone(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

// Runs attempt (0 or an errno) on fresh names .<final name>.zw-<pid>-XXXXXX until one is
// not taken; chosen is the name that worked.
int WithFreshName(const std::string& finalName, const std::function<int(const char*)>& attempt,
                  std::string& chosen) {
  std::string stem(1, '.');
  stem.append(finalName, 0, kNameRoom);
  stem += kMarker;
  stem += std::to_string(::getpid());
  stem += '-';
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = stem + RandomPart();
    const int error = attempt(name.c_str());
    if (error == 0) chosen = std::move(name);
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// /proc/self/fd/N names an open unnamed file, which linkat can give a name.
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

int TemporaryFile::Create(int folder, const std::string& finalName, mode_t mode) {
  Discard();
  folder_ = folder;
  finalName_ = finalName;
  // Unnamed where the file system has it and /proc can give it a name later.
  if (::access("/proc/self/fd", X_OK) == 0) {
    fd_ = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd_ >= 0) return 0;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  }
  return WithFreshName(
      finalName,
      [&](const char* name) {
        fd_ = ::openat(folder, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        return fd_ >= 0 ? 0 : errno;
      },
      name_);
}

int TemporaryFile::PutInPlace() {
  int error = 0;
  if (name_.empty()) {
    // Straight to the final name when nothing stands there; else under a temporary name
    // first, which the rename below puts in place.
    if (::linkat(AT_FDCWD, ProcPath(fd_).c_str(), folder_, finalName_.c_str(),
                 AT_SYMLINK_FOLLOW) == 0) {
      Discard();
      return 0;
    }
    error = errno != EEXIST ? errno
                            : WithFreshName(
                                  finalName_,
                                  [&](const char* name) {
                                    return ::linkat(AT_FDCWD, ProcPath(fd_).c_str(), folder_,
                                                    name, AT_SYMLINK_FOLLOW) == 0
                                               ? 0
                                               : errno;
                                  },
                                  name_);
  }
  if (error == 0 && ::renameat(folder_, name_.c_str(), folder_, finalName_.c_str()) != 0)
    error = errno;
  if (error == 0) name_.clear();  // the name is the final one now
  Discard();
  return error;
}

std::string TemporaryFile::Path(const std::string& folderPath) const {
  return name_.empty() ? ProcPath(fd_) : folderPath + "/" + name_;
}

void TemporaryFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
  name_.clear();
}

void RemoveStaleTemporaries(int folder) {
  const int copy = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return;
  DIR* entries = ::fdopendir(copy);
  if (entries == nullptr) {
    ::close(copy);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    const pid_t writer = WriterOf(name);
    if (writer != ::getpid() && Gone(writer)) ::unlinkat(folder, name.c_str(), 0);
  }
  ::closedir(entries);
}

}  // namespace zw
