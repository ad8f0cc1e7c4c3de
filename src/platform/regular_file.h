#pragma once
// Only regular files (or links to one) are read or replaced: opening a FIFO would block, and
// renaming a new file over a device, FIFO or socket would replace the node itself.
#include <string>

namespace zw {

// Opens path for reading without blocking on a FIFO or device. Returns the descriptor, or -1
// with error set: open's errno, EISDIR for a folder, kNotRegularFile for anything else that
// is not a regular file.
int OpenRegularFile(const std::string& path, int& error);

// Whether path may be replaced by a new file: 0 when nothing is there or a regular file (a
// link is followed); EISDIR for a folder, kNotRegularFile for any other kind of file.
int CheckReplaceable(const std::string& path);

// The whole content of a regular file; false with error set as OpenRegularFile sets it (or
// read's errno).
bool ReadRegularFile(const std::string& path, std::string& content, int& error);

}  // namespace zw
