#include "platform/atomic_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/regular_file.h"

namespace zw {
namespace {

// Permissions of the file being replaced, or the usual ones for a new file.
mode_t TargetMode(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string LinkTarget(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : resolved.string();
}

// Flushes, sets the permissions and closes; 0 or the errno of the failing step.
int Finish(int fd, mode_t mode) {
  int error = 0;
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

int AtomicReplace(const std::string& path, const std::function<int(int fd)>& fill) {
  const std::string target = LinkTarget(path);
  if (const int error = CheckReplaceable(target)) return error;

  const std::filesystem::path parent = std::filesystem::path(target).parent_path();
  const std::string directory = parent.empty() ? std::string(".") : parent.string();
  std::string temp =
      directory + "/." + std::filesystem::path(target).filename().string() + ".XXXXXX";
  const mode_t mode = TargetMode(target);
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  try {
    error = fill(fd);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (error != 0) ::close(fd);
  else error = Finish(fd, mode);
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  // Make the rename itself durable; a failure here loses nothing that was there before.
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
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
