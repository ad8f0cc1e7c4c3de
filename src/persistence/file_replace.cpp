#include "persistence/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "persistence/file_descriptor.h"

namespace zw {
namespace {

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error) {
  throw FileError(CannotCreateText(path, error));
}

class FileSink : public ByteSink {
 public:
  FileSink(int fd, const std::string& path) : fd_(fd), path_(path) {}
  void Write(const std::uint8_t* data, std::size_t size) override {
    while (size > 0) {
      ssize_t n = ::write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ThrowCannotCreate(path_, n < 0 ? errno : ENOSPC);
      data += n;
      size -= static_cast<std::size_t>(n);
    }
  }

 private:
  int fd_;
  const std::string& path_;
};

// Permissions of the file being replaced, or the usual ones for a new file.
mode_t TargetMode(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void ReplaceFile(const std::string& path, const std::function<void(ByteSink&)>& write) {
  std::error_code ec;
  std::string target = path;
  if (std::filesystem::is_symlink(path, ec)) {
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    if (!ec) target = resolved.string();
  }
  if (std::filesystem::is_directory(target, ec)) ThrowCannotCreate(path, EISDIR);

  const std::filesystem::path parent = std::filesystem::path(target).parent_path();
  const std::string directory = parent.empty() ? std::string(".") : parent.string();
  std::string temp =
      directory + "/." + std::filesystem::path(target).filename().string() + ".XXXXXX";
  const mode_t mode = TargetMode(target);
  Fd fd(::mkstemp(temp.data()));
  if (fd.get() < 0) ThrowCannotCreate(path, errno);
  try {
    FileSink sink(fd.get(), path);
    write(sink);
    if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) ThrowCannotCreate(path, errno);
    if (::close(fd.release()) != 0) ThrowCannotCreate(path, errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) ThrowCannotCreate(path, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // Make the rename itself durable; a failure here loses nothing that was there before.
  Fd dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

void ReplaceFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  ReplaceFile(path, [&](ByteSink& sink) { sink.Write(data, size); });
}

}  // namespace zw
