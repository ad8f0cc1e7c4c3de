#pragma once
// The one error type of file and stream operations; its text is what the user is shown.
#include <stdexcept>
#include <string>

namespace zw {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Texts of the stream errors.
inline constexpr const char* kInvalidPropertyValue = "Ungültiger Eigenschaftswert";
inline constexpr const char* kStreamReadError = "Stream-Lesefehler";

// "Datei "<full path>" kann nicht erstellt werden. <reason>" and the same with "geöffnet",
// the reason being the operating system's in German.
std::string CannotCreateText(const std::string& path, int error);
std::string CannotOpenText(const std::string& path, int error);

// A stream error names no file: the text followed by the file's name on a second line.
// Other texts (they name their file already) come back as they are.
std::string WithFileName(const std::string& text, const std::string& path);

}  // namespace zw
