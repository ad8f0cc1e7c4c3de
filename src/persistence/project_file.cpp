#include "persistence/project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "persistence/file_descriptor.h"
#include "persistence/file_replace.h"
#include "persistence/project_stream.h"
#include "persistence/reset_operations.h"
#include "persistence/settings_file.h"
#include "platform/regular_file.h"
#include "platform/user_paths.h"

namespace zw {
namespace {

[[noreturn]] void ThrowCannotOpen(const std::string& path, int error) {
  throw FileError(CannotOpenText(path, error));
}

class FileSource : public ByteSource {
 public:
  FileSource(int fd, const std::string& path) : fd_(fd), path_(path) {}
  std::size_t Read(std::uint8_t* dst, std::size_t size) override {
    for (;;) {
      ssize_t n = ::read(fd_, dst, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ThrowCannotOpen(path_, errno);
      return static_cast<std::size_t>(n);
    }
  }

 private:
  int fd_;
  const std::string& path_;
};

// Reads into a fresh document whose display part comes from the settings file, then takes
// it over: the caller's document changes only when everything has been read.
void LoadInto(ByteSource& source, std::uint64_t size, ProjectDocument& doc,
              const std::string& settingsPath) {
  ProjectDocument fresh;
  fresh.View = doc.View;  // the window position stays where it is until section 15
  LoadSettings(fresh, false, settingsPath);
  ResetConstants(fresh);
  ClearFunctions(fresh);
  ClearValueTableColumns(fresh);
  ClearValueTableRows(fresh);
  ClearAnimations(fresh);
  ClearComments(fresh);
  fresh.HorizontalLines.clear();  // the lines of the project replace the defaults
  fresh.VerticalLines.clear();

  TaggedReader in(source, size);
  ReadProjectSections(in, fresh);

  fresh.FileName = std::move(doc.FileName);
  fresh.Modified = doc.Modified;
  doc = std::move(fresh);
}

}  // namespace

void SaveProject(const std::string& path, const ProjectDocument& doc) {
  SaveProject(path, doc, true);
}

void SaveProject(const std::string& path, const ProjectDocument& doc, bool withFrames) {
  ReplaceFile(path, [&](ByteSink& sink) {
    TaggedWriter out(sink);
    WriteProjectSections(out, doc, withFrames);
  });
}

std::uint64_t ProjectFileSize(const ProjectDocument& doc, bool withFrames) {
  struct CountingSink : ByteSink {
    void Write(const std::uint8_t*, std::size_t size) override { bytes += size; }
    std::uint64_t bytes = 0;
  } sink;
  TaggedWriter out(sink);
  WriteProjectSections(out, doc, withFrames);
  return sink.bytes;
}

void LoadProject(const std::string& path, ProjectDocument& doc, const std::string& settingsPath) {
  int error = 0;
  Fd fd(OpenRegularFile(path, error));
  if (fd.get() < 0) ThrowCannotOpen(path, error);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) ThrowCannotOpen(path, errno);
  FileSource source(fd.get(), path);
  LoadInto(source, static_cast<std::uint64_t>(st.st_size), doc, settingsPath);
}

void LoadProject(const std::string& path, ProjectDocument& doc) {
  LoadProject(path, doc, SettingsFilePath());
}

std::vector<std::uint8_t> SaveProjectBytes(const ProjectDocument& doc) {
  return SaveProjectBytes(doc, true);
}

std::vector<std::uint8_t> SaveProjectBytes(const ProjectDocument& doc, bool withFrames) {
  MemorySink sink;
  TaggedWriter out(sink);
  WriteProjectSections(out, doc, withFrames);
  return std::move(sink.bytes);
}

void LoadProjectBytes(const std::uint8_t* data, std::size_t size, ProjectDocument& doc,
                      const std::string& settingsPath) {
  MemorySource source(data, size);
  LoadInto(source, size, doc, settingsPath);
}

}  // namespace zw
