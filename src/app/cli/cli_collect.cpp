// zeichwerk-cli collect IN NAME OUT.plt: the frames of one animation collected for the
// project's view and surface (on all cores where safe), saved with the project.
#include <algorithm>
#include <cstdio>
#include <string>

#include "animation/frame_collection.h"
#include "app/cli/cli_commands.h"
#include "app/cli/cli_context.h"
#include "persistence/project_file.h"

namespace zw::cli {

namespace {

constexpr const char* kCommand = "collect";
constexpr const char* kCollectHelp =
    "usage: zeichwerk-cli collect IN.plt NAME OUT.plt\n"
    "Collects the frames of the animation NAME (exact name) for the project's view and its\n"
    "drawing surface (WindowWidth x WindowHeight - 19) and saves the project with them.\n";

bool EndsWithPlt(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return ext == ".plt";
}

void Fail(const std::string& message) {
  std::fprintf(stderr, "zeichwerk-cli %s: %s\n", kCommand, message.c_str());
}

}  // namespace

int RunCollect(const Args& args) {
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    std::fputs(kCollectHelp, stdout);
    return 0;
  }
  for (const std::string& arg : args)
    if (arg.starts_with("--")) return UsageError(kCommand, "unknown option " + arg);
  if (args.size() != 3) return UsageError(kCommand, "wants IN.plt, NAME and OUT.plt");
  const std::string& name = args[1];
  const std::string& out = args[2];
  if (!EndsWithPlt(out)) return UsageError(kCommand, "OUT must end in .plt: " + out);

  CliContext context;
  ProjectDocument& doc = context.Document;
  try {
    LoadProject(args[0], doc);
  } catch (const FileError& error) {
    Fail(error.what());
    return 1;
  }
  const auto found = std::find_if(doc.Animations.begin(), doc.Animations.end(),
                                  [&](const TAnimation& a) { return a.Name == name; });
  if (found == doc.Animations.end()) {
    Fail("no animation named \"" + name + "\"");
    return 1;
  }
  context.LoadLibraries();
  const SurfaceSize surface{doc.View.WindowWidth, doc.View.WindowHeight - kStatusBarHeight};
  CollectionProgress progress;
  const CollectionOutcome outcome =
      CollectAnimation(doc, static_cast<std::size_t>(found - doc.Animations.begin()), surface,
                       context.Environment().Libraries, progress);
  if (outcome.Result != CollectionResult::Completed) {
    Fail(outcome.Refusal);
    return 1;
  }
  try {
    SaveProject(out, doc);
  } catch (const FileError& error) {
    Fail(error.what());
    return 1;
  }
  return 0;
}

}  // namespace zw::cli
