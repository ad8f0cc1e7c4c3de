// zeichwerk-cli: the headless tool over the program's core.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "app/cli/cli_commands.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const zw::cli::Args&);
  const char* summary;
};

const Command kCommands[] = {
    {"eval", zw::cli::RunEval, "values of expressions (one, or lines on stdin)"},
    {"sample", zw::cli::RunSample, "an expression at evenly spaced x values"},
    {"resave", zw::cli::RunResave, "load a project and write it again"},
    {"dump", zw::cli::RunDump, "the whole project as JSON"},
    {"render", zw::cli::RunRender, "draw the project into a picture file"},
    {"table", zw::cli::RunTable, "the project's value table as text or .xlsx"},
    {"collect", zw::cli::RunCollect, "collect the frames of an animation"},
    {"analyse", zw::cli::RunAnalyse, "zeros, extrema, inflection points and area of a graph"},
};

void ListCommands(std::FILE* out) {
  std::fputs("usage: zeichwerk-cli COMMAND [ARGUMENTS]\nCommands:\n", out);
  for (const Command& command : kCommands)
    std::fprintf(out, "  %-8s %s\n", command.name, command.summary);
  std::fputs("'zeichwerk-cli COMMAND --help' describes a command.\n", out);
}

}  // namespace

int main(int argc, char** argv) {
  // Beyond a file-size limit a write fails with EFBIG and is reported like a full disk,
  // instead of the signal ending the tool with a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc < 2) {
    ListCommands(stderr);
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "help") {
    ListCommands(stdout);
    return 0;
  }
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    try {
      return command.run(zw::cli::Args(argv + 2, argv + argc));
    } catch (const std::bad_alloc&) {
      // What a command is asked to hold can exceed the memory at hand (a million samples,
      // a large table): the command ends with a message instead of an abort.
      std::fprintf(stderr, "zeichwerk-cli %s: Nicht genügend Arbeitsspeicher.\n", name.c_str());
      return 1;
    }
  }
  std::fprintf(stderr, "zeichwerk-cli: unbekannter Befehl '%s'\n", name.c_str());
  ListCommands(stderr);
  return 2;
}
