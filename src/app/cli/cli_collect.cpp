// zeichwerk-cli collect IN NAME OUT.(plt|gif): the frames of one animation collected for the
// project's view and surface (on all cores where safe), saved with the project or written
// as an animated GIF.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "animation/frame_collection.h"
#include "app/cli/cli_commands.h"
#include "app/cli/cli_context.h"
#include "app/cli/cli_render_picture.h"
#include "persistence/project_file.h"

namespace zw::cli {

namespace {

constexpr const char* kCommand = "collect";
constexpr const char* kCollectHelp =
    "usage: zeichwerk-cli collect IN.plt NAME OUT.(plt|gif)\n"
    "Collects the frames of the animation NAME (exact name) for the project's view and its\n"
    "drawing surface (WindowWidth x WindowHeight - 19) and saves the project with them, or\n"
    "writes them as an animated GIF that loops (one frame per resolution tick). Frames that\n"
    "would need more than 2 GB are not collected (exit 2, the size named).\n";

}  // namespace

int RunCollect(const Args& args) {
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    std::fputs(kCollectHelp, stdout);
    return 0;
  }
  for (const std::string& arg : args)
    if (arg.starts_with("--")) return UsageError(kCommand, UnknownOptionText(arg));
  if (args.size() != 3) return UsageError(kCommand, "erwartet IN.plt, NAME und OUT.(plt|gif)");
  const std::string& name = args[1];
  const std::string& out = args[2];
  const std::string extension = LowerExtension(out);
  const bool gif = extension == "gif";
  if (!gif && extension != "plt")
    return UsageError(kCommand, "OUT muss auf .plt oder .gif enden: " + out);

  CliContext context;
  ProjectDocument& doc = context.Document;
  try {
    LoadProject(args[0], doc);
  } catch (const FileError& error) {
    return LoadFailure(kCommand, args[0], error.what());
  }
  const auto found = std::find_if(doc.Animations.begin(), doc.Animations.end(),
                                  [&](const TAnimation& a) { return a.Name == name; });
  if (found == doc.Animations.end()) {
    return Failure(kCommand, "keine Animation namens \"" + name + "\"");
  }
  const SurfaceSize surface{doc.View.WindowWidth, doc.View.WindowHeight - kStatusBarHeight};
  std::string refusal;
  const std::optional<CollectionPlan> plan =
      PlanCollection(SceneOf(doc, *found, surface), ~std::uint64_t{0}, refusal);
  if (plan && plan->HeldBytes > kLargeCollectionBytes) {
    Failure(kCommand, LargeCollectionText(*plan) +
                          " So große Sammlungen beginnt zeichwerk-cli nicht: verkürzen Sie die "
                          "Animation oder verkleinern Sie das Fenster.");
    return 2;  // the request itself is refused, as a usage error is
  }
  context.LoadLibraries();
  CollectionProgress progress;
  const CollectionOutcome outcome =
      CollectAnimation(doc, static_cast<std::size_t>(found - doc.Animations.begin()), surface,
                       context.Environment().Libraries, progress);
  if (outcome.Result != CollectionResult::Completed) {
    return Failure(kCommand, outcome.Refusal);
  }
  if (gif)
    return WriteAnimationPicture(out, doc,
                                 static_cast<std::size_t>(found - doc.Animations.begin()), surface,
                                 context.Environment());
  try {
    SaveProject(out, doc);
  } catch (const FileError& error) {
    return Failure(kCommand, error.what());
  }
  return 0;
}

}  // namespace zw::cli
