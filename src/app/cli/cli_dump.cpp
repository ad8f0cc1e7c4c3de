// zeichwerk-cli dump [--raw] [--frames] IN: the whole document as JSON on stdout.
#include <cstdio>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_context.h"
#include "persistence/document_json.h"
#include "persistence/project_file.h"

namespace zw::cli {

namespace {

constexpr const char* kCommand = "dump";
constexpr const char* kDumpHelp =
    "usage: zeichwerk-cli dump [--raw] [--frames] IN.plt\n"
    "Writes the whole project, as loaded, as one JSON object on stdout.\n"
    "  --raw      every real also as its 10 bytes in hex\n"
    "  --frames   the collected animation frames too\n";

}  // namespace

int RunDump(const Args& args) {
  JsonOptions options;
  const std::string* input = nullptr;
  bool usable = true;
  for (const std::string& arg : args) {
    if (arg == "--help") {
      std::fputs(kDumpHelp, stdout);
      return 0;
    }
    if (arg == "--raw") options.RawReals = true;
    else if (arg == "--frames") options.CompleteFrames = true;
    else if (arg.starts_with("--")) return UsageError(kCommand, UnknownOptionText(arg));
    else if (!input) input = &arg;
    else usable = false;
  }
  if (!input || !usable) return UsageError(kCommand, "erwartet genau eine IN.plt");
  ProjectDocument doc;
  try {
    LoadProject(*input, doc);
  } catch (const FileError& error) {
    return LoadFailure(kCommand, *input, error.what());
  }
  return WriteOut(kCommand, DocumentToJson(doc, options));
}

}  // namespace zw::cli
