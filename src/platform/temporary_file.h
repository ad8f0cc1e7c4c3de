#pragma once
// The file a new content is written into before it takes its final name in a folder:
// unnamed where the file system allows it (O_TMPFILE), so that a writer killed half way
// leaves nothing behind; elsewhere named .<final name>.zw-<process id>-XXXXXX, so that a
// later writer can tell the leftovers of a writer that is gone and remove them.
#include <sys/types.h>

#include <string>

namespace zw {

class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() { Discard(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates the file in folder (a descriptor) for the final name; mode: the permissions it
  // is created with. 0, or the errno.
  int Create(int folder, const std::string& finalName, mode_t mode);
  int Fd() const { return fd_; }
  // A path that opens this file again (also while it is unnamed).
  std::string Path(const std::string& folderPath) const;
  // Gives the complete file its final name, replacing whatever stands there (a link itself,
  // not the file it names). 0, or the errno; the file is closed either way.
  int PutInPlace();
  // Closes the file and removes its name, if it has one.
  void Discard();

 private:
  int folder_ = -1;
  int fd_ = -1;
  std::string finalName_;
  std::string name_;  // empty while unnamed
};

// Removes from folder the named temporaries of writers that are gone.
void RemoveStaleTemporaries(int folder);

}  // namespace zw
