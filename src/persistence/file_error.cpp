#include "persistence/file_error.h"

#include "platform/system_error_text.h"
#include "platform/user_paths.h"

namespace zw {
namespace {

std::string FileText(const std::string& path, const char* what, int error) {
  return "Datei \"" + FullPath(path) + "\" kann nicht " + what + " werden. " +
         SystemErrorText(error);
}

}  // namespace

std::string CannotCreateText(const std::string& path, int error) {
  return FileText(path, "erstellt", error);
}

std::string CannotOpenText(const std::string& path, int error) {
  return FileText(path, "geöffnet", error);
}

std::string WithFileName(const std::string& text, const std::string& path) {
  if (text != kStreamReadError && text != kInvalidPropertyValue) return text;
  return text + "\n" + FullPath(path);
}

}  // namespace zw
