// zeichwerk-cli resave IN OUT: load with the program's loader, write with its writer.
#include <cstdio>

#include "app/cli/cli_commands.h"
#include "persistence/project_file.h"

namespace zw::cli {

int RunResave(const Args& args) {
  if (args.size() != 2) {
    std::fputs("usage: zeichwerk-cli resave IN.plt OUT.plt\n", stderr);
    return 2;
  }
  try {
    ProjectDocument doc;
    LoadProject(args[0], doc);
    SaveProject(args[1], doc);
  } catch (const FileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace zw::cli
