#pragma once
// The reason the operating system gives for a failed file operation, in German.
#include <string>

namespace zw {

// Not an errno: the reason for a path that names a FIFO, a device or a socket, which are
// neither read nor replaced like files.
inline constexpr int kNotRegularFile = -1;
// Not an errno: a folder for the program's own state that another user owns or may write.
inline constexpr int kForeignFolder = -2;

// German text for the errno values a user meets with files (missing file or folder, no
// permission, disk full, read-only file system, a folder, file too large, link loops, ...);
// a general German text with the number for the rest.
std::string SystemErrorText(int error);

}  // namespace zw
