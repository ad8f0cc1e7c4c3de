// zeichwerk-cli dump [--raw] [--frames] IN: the whole document as JSON on stdout.
#include <cstdio>

#include "app/cli/cli_commands.h"
#include "persistence/document_json.h"
#include "persistence/project_file.h"

namespace zw::cli {

int RunDump(const Args& args) {
  JsonOptions options;
  const std::string* input = nullptr;
  bool usable = true;
  for (const std::string& arg : args) {
    if (arg == "--raw") options.RawReals = true;
    else if (arg == "--frames") options.CompleteFrames = true;
    else if (!input && !arg.starts_with("--")) input = &arg;
    else usable = false;
  }
  if (!input || !usable) {
    std::fputs("usage: zeichwerk-cli dump [--raw] [--frames] IN.plt\n", stderr);
    return 2;
  }
  ProjectDocument doc;
  try {
    LoadProject(*input, doc);
  } catch (const FileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::string json = DocumentToJson(doc, options);
  std::fwrite(json.data(), 1, json.size(), stdout);
  return 0;
}

}  // namespace zw::cli
