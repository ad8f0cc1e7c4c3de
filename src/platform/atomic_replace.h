#pragma once
// Replacing a file so that it is never seen half written: a temporary file in the same
// folder is filled, flushed and renamed over the old one. Plain errno results, for the
// settings file here and persistence's ReplaceFile, which turns them into messages.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zw {

// Fills a temporary file beside path through fill (given its descriptor; it returns 0 or an
// errno that stops the replacement), flushes it, gives it the permissions of the file it
// replaces and renames it over path. A link is followed, also one whose file does not exist
// yet, so the file it names is written and the link stays. A file the user may not write is
// refused (EACCES) and left alone; a file with further hard links is overwritten in place
// once the temporary is complete, so that the links, owner and group stay. Returns 0, or the
// errno of the step that failed (EISDIR when path is a folder); then path is as it was and
// no temporary file is left. Exceptions thrown by fill pass through after the same clean-up.
int AtomicReplace(const std::string& path, const std::function<int(int fd)>& fill);

// The same for name inside an open folder, following no link: a link standing at name is
// replaced itself. The new file gets mode.
int ReplaceInFolder(int folder, const std::string& name, mode_t mode,
                    const std::function<int(int fd)>& fill);

// Writes all of data to fd (interrupted writes go on); 0, or the errno, ENOSPC for a write
// that wrote nothing.
int WriteAll(int fd, const void* data, std::size_t size);

// The same with the whole content given; a short write is reported as ENOSPC.
int AtomicReplace(const std::string& path, std::string_view content);

}  // namespace zw
