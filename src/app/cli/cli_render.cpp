// zeichwerk-cli render IN OUT [--size WxH] [--keep ratio|region] [--quality Q]
// [--break-at-poles]: the project
// drawn as the image export draws it, the format chosen by OUT's extension.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_context.h"
#include "app/cli/cli_render_picture.h"
#include "persistence/project_file.h"

namespace zw::cli {

namespace {

constexpr const char* kCommand = "render";
constexpr const char* kRenderHelp =
    "usage: zeichwerk-cli render IN.plt OUT.(png|bmp|jpg|svg|pdf) [--size WxH]\n"
    "                            [--keep ratio|region] [--quality Q] [--break-at-poles]\n"
    "Draws the project as the image export does; OUT's extension picks the format.\n"
    "  --size WxH             picture size in pixels, W 2..10240, H 2..7680\n"
    "                         (default: the project's drawing surface,\n"
    "                         WindowWidth x WindowHeight - 19)\n"
    "  --keep region          the surface's x and y ranges fill the picture (default)\n"
    "  --keep ratio           the ratio of the axis scales is kept; the surface picture\n"
    "                         is enlarged or reduced as far as it fits\n"
    "  --quality Q            JPEG quality 1..100 (default 80)\n"
    "  --break-at-poles       graphs are not joined across poles and jumps\n";

std::optional<PictureFormat> FormatOfExtension(const std::string& path) {
  const std::string ext = LowerExtension(path);
  if (ext == "png") return PictureFormat::Png;
  if (ext == "bmp") return PictureFormat::Bmp;
  if (ext == "jpg" || ext == "jpeg") return PictureFormat::Jpeg;
  if (ext == "svg") return PictureFormat::Svg;
  if (ext == "pdf") return PictureFormat::Pdf;
  return {};
}

// A whole decimal number from low to high, nothing else in the text.
std::optional<std::int32_t> BoundedNumber(std::string_view text, std::int32_t low,
                                          std::int32_t high) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < low || value > high) return {};
  return value;
}

struct RenderArguments {
  std::vector<std::string> positional;
  std::optional<std::int32_t> width, height;
  ExportKeep keep = ExportKeep::Region;
  int quality = 80;
  bool breakAtPoles = false;
};

// "WxH" within the export limits.
bool ParseSize(std::string_view text, RenderArguments& parsed) {
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return false;
  parsed.width = BoundedNumber(text.substr(0, cross), kExportMinSize, kExportMaxWidth);
  parsed.height = BoundedNumber(text.substr(cross + 1), kExportMinSize, kExportMaxHeight);
  return parsed.width && parsed.height;
}

// Fills arguments; returns the exit code when the command ends here (help or bad usage).
std::optional<int> ParseRenderArguments(const Args& args, RenderArguments& parsed) {
  bool wantsHelp = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      wantsHelp = true;
      continue;
    }
    if (arg == "--") {
      parsed.positional.insert(parsed.positional.end(), args.begin() + i + 1, args.end());
      break;
    }
    if (!arg.starts_with("--")) {
      parsed.positional.push_back(arg);
      continue;
    }
    if (arg == "--break-at-poles") {
      parsed.breakAtPoles = true;
      continue;
    }
    if (arg != "--size" && arg != "--keep" && arg != "--quality")
      return UsageError(kCommand, UnknownOptionText(arg));
    if (i + 1 >= args.size()) return UsageError(kCommand, NeedsValueText(arg));
    const std::string& value = args[++i];
    if (arg == "--size") {
      if (!ParseSize(value, parsed))
        return UsageError(
            kCommand, "--size erwartet WxH mit W von 2 bis 10240 und H von 2 bis 7680, nicht " + value);
    } else if (arg == "--keep") {
      if (value == "ratio")
        parsed.keep = ExportKeep::AxisRatio;
      else if (value == "region")
        parsed.keep = ExportKeep::Region;
      else
        return UsageError(kCommand, "--keep erwartet ratio oder region, nicht " + value);
    } else {
      const std::optional<std::int32_t> quality = BoundedNumber(value, 1, 100);
      if (!quality)
        return UsageError(kCommand, "--quality erwartet eine Zahl von 1 bis 100, nicht " + value);
      parsed.quality = *quality;
    }
  }
  if (wantsHelp) {
    std::fputs(kRenderHelp, stdout);
    return 0;
  }
  if (parsed.positional.size() != 2) return UsageError(kCommand, "erwartet IN.plt und OUT");
  return std::nullopt;
}

}  // namespace

int RunRender(const Args& args) {
  RenderArguments parsed;
  if (std::optional<int> done = ParseRenderArguments(args, parsed)) return *done;
  PictureJob job;
  job.OutPath = parsed.positional[1];
  const std::optional<PictureFormat> format = FormatOfExtension(job.OutPath);
  if (!format)
    return UsageError(kCommand, "OUT muss auf .png, .bmp, .jpg, .svg oder .pdf enden: " + job.OutPath);
  job.Format = *format;
  job.Keep = parsed.keep;
  job.Quality = parsed.quality;

  ProjectDocument doc;
  try {
    LoadProject(parsed.positional[0], doc);
  } catch (const FileError& error) {
    return LoadFailure(kCommand, parsed.positional[0], error.what());
  }
  doc.View.BreakAtPoles = parsed.breakAtPoles;
  // Headless, the screen surface is the client area the project stores, less the status bar;
  // the loader guarantees it at least one pixel row.
  job.Surface = {doc.View.WindowWidth, doc.View.WindowHeight - kStatusBarHeight};
  // The default size is the surface's, within what the size fields accept.
  job.Width = parsed.width.value_or(std::clamp(job.Surface.Width, kExportMinSize, kExportMaxWidth));
  job.Height =
      parsed.height.value_or(std::clamp(job.Surface.Height, kExportMinSize, kExportMaxHeight));
  return WritePicture(job, doc);
}

}  // namespace zw::cli
