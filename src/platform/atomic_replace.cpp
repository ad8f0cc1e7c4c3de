#include "platform/atomic_replace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/regular_file.h"
#include "platform/temporary_file.h"

namespace zw {
namespace {

constexpr int kMostLinks = 40;  // as the kernel's own limit for a path

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file path names once every link is followed, also a last link whose file does not
// exist (that file is then created). 0, or the errno (ELOOP for too many links).
int FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size() - 1);
    if (n < 0) return errno == EINVAL || errno == ENOENT ? 0 : errno;  // not a link, or nothing
    const std::string next(buffer.data(), static_cast<std::size_t>(n));
    target = next.starts_with('/') ? next : FolderOf(target) + "/" + next;
  }
  return ELOOP;
}

// Permissions for a new file.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes the complete temporary over the file at name in place, after making room for all
// of it, so that a full disk cannot leave it half old and half new.
int CopyOver(int folder, const std::string& name, int from) {
  const int to = ::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (to < 0) return errno;
  int error = 0;
  const off_t size = ::lseek(from, 0, SEEK_END);
  if (size < 0 || ::lseek(from, 0, SEEK_SET) != 0) error = errno;
  if (error == 0 && size > 0) error = ::posix_fallocate(to, 0, size);
  std::vector<char> buffer(1 << 16);
  while (error == 0) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    error = WriteAll(to, buffer.data(), static_cast<std::size_t>(n));
  }
  if (error == 0 && (::ftruncate(to, size) != 0 || ::fsync(to) != 0)) error = errno;
  if (::close(to) != 0 && error == 0) error = errno;
  return error;
}

int Replace(int folder, const std::string& name, mode_t mode, bool inPlace,
            const std::function<int(int fd)>& fill) {
  TemporaryFile temp;
  if (const int error = temp.Create(folder, name, 0600)) return error;
  // Exceptions from fill pass through; the temporary goes with it.
  int error = fill(temp.Fd());
  if (error == 0 && (::fchmod(temp.Fd(), mode) != 0 || ::fsync(temp.Fd()) != 0)) error = errno;
  if (error == 0) error = inPlace ? CopyOver(folder, name, temp.Fd()) : temp.PutInPlace();
  temp.Discard();
  if (error != 0) return error;
  // Make the rename itself durable; a failure here loses nothing that was there before.
  ::fsync(folder);
  // Named temporaries of earlier writers killed half way (where no unnamed ones exist).
  RemoveStaleTemporaries(folder);
  return 0;
}

}  // namespace

int AtomicReplace(const std::string& path, const std::function<int(int fd)>& fill) {
  std::string target;
  if (const int error = FollowLinks(path, target)) return error;
  if (const int error = CheckReplaceable(target)) return error;
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // The rename would not ask for the file's write permission; the user's own rule does. A
  // file nobody may write is read-only on purpose, also for an administrator.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  if (exists && (st.st_mode & 0222) == 0) return EACCES;
  const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  int error = 0;
  try {
    error = Replace(folder, NameOf(target), exists ? st.st_mode & 07777 : NewFileMode(),
                    exists && st.st_nlink > 1, fill);
  } catch (...) {
    ::close(folder);
    throw;
  }
  ::close(folder);
  return error;
}

int ReplaceInFolder(int folder, const std::string& name, mode_t mode,
                    const std::function<int(int fd)>& fill) {
  return Replace(folder, name, mode, false, fill);
}

int WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int AtomicReplace(const std::string& path, std::string_view content) {
  return AtomicReplace(path, [content](int fd) { return WriteAll(fd, content.data(), content.size()); });
}

}  // namespace zw
