#pragma once
// Where the program keeps its files.
#include <string>

namespace zw {

// Settings.ini in the executable's directory when a writable file of that name stands there
// (a portable install); otherwise $XDG_CONFIG_HOME/zeichwerk/Settings.ini, by default
// ~/.config/zeichwerk/Settings.ini. The file itself need not exist.
std::string SettingsFilePath();

// The same rule for a given executable directory (with or without a trailing '/').
std::string SettingsFilePathFor(const std::string& executableDirectory);

// Where unsaved work is kept for the next start: $XDG_STATE_HOME/zeichwerk, by default
// ~/.local/state/zeichwerk.
std::string RecoveryDirectory();

// The absolute, normalised form of path (path itself when that cannot be formed).
std::string FullPath(const std::string& path);

// Creates the directory that holds path when it is missing; false when that fails.
bool EnsureParentDirectory(const std::string& path);

}  // namespace zw
