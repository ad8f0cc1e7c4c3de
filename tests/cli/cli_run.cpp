#include "cli_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace zw::clitest {

// One scratch directory per test process: the empty homes, the stream files and the tests'
// own files, so that runs of the suite in several build trees at once do not meet.
const std::string& ScratchDirectory() {
  static const std::string dir = [] {
    char name[] = "/tmp/zw-cli-test-XXXXXX";
    if (!mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
    const std::string home = std::string(name) + "/home";
    mkdir(home.c_str(), 0700);
    return std::string(name);
  }();
  return dir;
}

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool IsHomeVariable(const char* entry) {
  return std::strncmp(entry, "XDG_CONFIG_HOME=", 16) == 0 ||
         std::strncmp(entry, "XDG_DATA_HOME=", 14) == 0;
}

}  // namespace

std::string DataHome() { return ScratchDirectory() + "/home"; }

CliResult RunCli(const std::vector<std::string>& args, const std::string& input) {
  const std::string dir = ScratchDirectory();
  const std::string in = dir + "/stdin", out = dir + "/stdout", err = dir + "/stderr";
  std::ofstream(in, std::ios::binary) << input;

  std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir + "/home",
                                  "XDG_DATA_HOME=" + dir + "/home"};
  for (char** e = environ; *e; ++e)
    if (!IsHomeVariable(*e)) env.emplace_back(*e);
  std::vector<std::string> argStrings = {ZW_CLI_PATH};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (std::string& a : argStrings) argv.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  CliResult result;
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  return result;
}

}  // namespace zw::clitest
