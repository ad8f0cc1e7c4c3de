#include "platform/user_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/executable_directory.h"
#include "platform/private_folder.h"

namespace zw {
namespace {

constexpr const char* kSettingsName = "Settings.ini";

// An XDG base directory; relative values are ignored, as the XDG rules say.
std::string XdgHome(const char* variable, const char* fallbackBelowHome) {
  const char* xdg = std::getenv(variable);
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home && home[0] ? home : "") + fallbackBelowHome;
}

}  // namespace

std::string SettingsFilePathFor(const std::string& executableDirectory) {
  if (!executableDirectory.empty()) {
    std::string local = executableDirectory;
    if (local.back() != '/') local += '/';
    local += kSettingsName;
    std::error_code ec;
    if (std::filesystem::is_regular_file(local, ec) && ::access(local.c_str(), W_OK) == 0)
      return local;
  }
  return XdgHome("XDG_CONFIG_HOME", "/.config") + "/zeichwerk/" + kSettingsName;
}

std::string RecoveryDirectory() { return XdgHome("XDG_STATE_HOME", "/.local/state") + "/zeichwerk"; }

std::string SettingsFilePath() { return SettingsFilePathFor(ExecutableDirectory()); }

std::string FullPath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

bool EnsureParentDirectory(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) return true;
  // The settings folder (~/.config/zeichwerk) is the user's alone, as the state folder.
  return MakePrivateFolders(parent.string()) == 0;
}

}  // namespace zw
