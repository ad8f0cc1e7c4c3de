#pragma once
// What zeichwerk-cli render draws and where it writes it; the drawing and encoding need the
// Qt build (render/cli_render_picture_qt.cpp).
#include <cstdint>
#include <string>

#include "document/project_document.h"
#include "engine/evaluate.h"
#include "output/export_scale.h"
#include "output/picture_format.h"
#include "view/view_geometry.h"

namespace zw::cli {

using zw::PictureFormat;

struct PictureJob {
  PictureFormat Format = PictureFormat::Png;
  std::string OutPath;
  SurfaceSize Surface;  // the screen surface the picture is taken from, not empty
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  ExportKeep Keep = ExportKeep::Region;
  int Quality = 80;  // JPEG only, 1..100
};

// Draws doc as the image export does and writes the file. Returns the exit code: 0, or 1
// after a message on stderr when the picture cannot be made or written.
int WritePicture(const PictureJob& job, const ProjectDocument& doc);

// Writes the collected frames of doc.Animations[index] as an animated GIF that loops, for
// the surface they were collected for, with the caller's environment (its libraries already
// loaded). Returns the exit code as WritePicture does.
int WriteAnimationPicture(const std::string& outPath, const ProjectDocument& doc,
                          std::size_t index, SurfaceSize surface, const EvalEnvironment& env);

}  // namespace zw::cli
