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

}  // namespace zw
