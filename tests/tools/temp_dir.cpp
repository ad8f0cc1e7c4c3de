#include "temp_dir.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zw::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zw-tools-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

int RunCommand(const std::string& command, std::string& out) {
  out.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string XlsxCells(const std::string& path) {
  std::string out;
  const int code = RunCommand(std::string(ZW_PYTHON) + " " + ZW_XLSX_DUMP + " " + Quoted(path), out);
  return code == 0 ? out : "failed: " + std::to_string(code) + " " + out;
}

}  // namespace zw::test

namespace zw::test {
std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  quoted += path;
  quoted += '\'';
  return quoted;
}
}  // namespace zw::test
