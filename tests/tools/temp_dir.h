#pragma once
// Small file helpers of the tools tests.
#include <string>

namespace zw::test {

// A fresh empty directory, removed by its destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);
// Runs a shell command line; its exit code and what it wrote to stdout.
int RunCommand(const std::string& command, std::string& out);
// The cells of an .xlsx file as read by openpyxl: one line "sheet|row|col|type|value" per
// cell, where type is "s" (string) or "n" (number), numbers in repr form.
std::string XlsxCells(const std::string& path);

}  // namespace zw::test

namespace zw::test {
// A path in single quotes for a shell command line.
std::string Quoted(const std::string& path);
}  // namespace zw::test
