// zeichwerk-cli: the headless tool over the program's core.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/cli/cli_commands.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const zw::cli::Args&);
};

const Command kCommands[] = {
    {"eval", zw::cli::RunEval},     {"sample", zw::cli::RunSample},
    {"resave", zw::cli::RunResave}, {"dump", zw::cli::RunDump},
    {"render", zw::cli::RunRender}, {"table", zw::cli::RunTable},
    {"collect", zw::cli::RunCollect},
};

int Usage() {
  std::fputs("usage: zeichwerk-cli eval|sample|resave|dump|render|table|collect ...\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) == 0)
      return command.run(zw::cli::Args(argv + 2, argv + argc));
  }
  return Usage();
}
