#include "persistence/file_replace.h"

#include "platform/atomic_replace.h"

namespace zw {
namespace {

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error) {
  throw FileError(CannotCreateText(path, error));
}

class FileSink : public ByteSink {
 public:
  FileSink(int fd, const std::string& path) : fd_(fd), path_(path) {}
  void Write(const std::uint8_t* data, std::size_t size) override {
    if (const int error = WriteAll(fd_, data, size)) ThrowCannotCreate(path_, error);
  }

 private:
  int fd_;
  const std::string& path_;
};

}  // namespace

void ReplaceFile(const std::string& path, const std::function<void(ByteSink&)>& write) {
  const int error = AtomicReplace(path, [&](int fd) {
    FileSink sink(fd, path);
    write(sink);
    return 0;
  });
  if (error != 0) ThrowCannotCreate(path, error);
}

void ReplaceFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  ReplaceFile(path, [&](ByteSink& sink) { sink.Write(data, size); });
}

}  // namespace zw
