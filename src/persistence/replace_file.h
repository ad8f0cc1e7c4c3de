#pragma once
// Writing a file so that a failure never leaves a half file: the content goes to a temporary
// file in the target's directory, which replaces the target only once it is complete.
#include <cstddef>
#include <functional>
#include <string>

namespace zw {

// The "cannot create" error of a file, naming its full path and the system's reason.
[[noreturn]] void ThrowCannotCreate(const std::string& path, int error);

// Writes all size bytes to fd; a failure throws the "cannot create" error of path.
void WriteAll(int fd, const void* data, std::size_t size, const std::string& path);

// Writes path through write, which gets an open descriptor of the temporary file and the
// temporary's path (a writer that opens files by name writes there). A link is followed; the
// permissions of a replaced file are kept. Throws FileError; on failure the old file stays
// as it was and no temporary is left behind.
void ReplaceFile(const std::string& path,
                 const std::function<void(int fd, const std::string& tempPath)>& write);

}  // namespace zw
