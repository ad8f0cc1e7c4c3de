#pragma once
// Folders for the program's own state (unsaved work, settings): created for the user alone,
// and used only while nobody else can put files into them.
#include <string>

namespace zw {

// Creates path and its missing parents with mode 0700. 0, or the errno.
int MakePrivateFolders(const std::string& path);

// Opens the folder path for *at operations, refusing one that belongs to another user or
// that group or others may write (kForeignFolder). The descriptor, or -1 with error set.
int OpenOwnFolder(const std::string& path, int& error);

}  // namespace zw
