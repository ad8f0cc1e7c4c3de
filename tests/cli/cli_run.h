#pragma once
// Runs zeichwerk-cli with arguments and stdin, capturing exit code, stdout and stderr.
#include <string>
#include <vector>

namespace zw::clitest {

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// XDG_CONFIG_HOME and XDG_DATA_HOME point to an empty temporary directory.
CliResult RunCli(const std::vector<std::string>& args, const std::string& input = "");

// A directory of this test process alone, for the files a test writes.
const std::string& ScratchDirectory();

// The data home RunCli hands the program: a MyFunctions.so in its zeichwerk/ is loaded.
std::string DataHome();

}  // namespace zw::clitest
