// zeichwerk-cli resave IN OUT: load with the program's loader, write with its writer.
#include <cstdio>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_context.h"
#include "persistence/project_file.h"

namespace zw::cli {

namespace {

constexpr const char* kCommand = "resave";
constexpr const char* kResaveHelp =
    "usage: zeichwerk-cli resave IN.plt OUT.plt\n"
    "Loads IN with the program's loader and writes it to OUT with its writer.\n";

}  // namespace

int RunResave(const Args& args) {
  for (const std::string& arg : args) {
    if (arg == "--help") {
      std::fputs(kResaveHelp, stdout);
      return 0;
    }
    if (arg.starts_with("--")) return UsageError(kCommand, UnknownOptionText(arg));
  }
  if (args.size() != 2) return UsageError(kCommand, "erwartet IN.plt und OUT.plt");
  ProjectDocument doc;
  try {
    LoadProject(args[0], doc);
  } catch (const FileError& error) {
    return LoadFailure(kCommand, args[0], error.what());
  }
  try {
    SaveProject(args[1], doc);
  } catch (const FileError& error) {
    return Failure(kCommand, error.what());
  }
  return 0;
}

}  // namespace zw::cli
