#pragma once
// The export picture as a file: drawn through QtCanvas onto a QImage (PNG, BMP, JPEG), a
// QSvgGenerator or a QPdfWriter (vector drawing, one unit per pixel), encoded in memory and
// written in one step. Used by the export dialog and by zeichwerk-cli render.
#include <QByteArray>
#include <string>

#include "document/project_document.h"
#include "engine/evaluate.h"
#include "output/picture_format.h"
#include "view/plot_renderer.h"

namespace zw {

struct PictureOptions {
  PictureFormat Format = PictureFormat::Png;
  int Quality = 80;  // JPEG only, 1..100
};

// The encoded file of the picture that request describes; false when it could not be made
// (an image too large for the memory at hand).
bool EncodePicture(const PictureOptions& options, const RenderRequest& request,
                   const ProjectDocument& doc, const EvalEnvironment& env, QByteArray& bytes);

// Encodes and writes the picture to path through a temporary file and a rename, so an
// existing file is replaced only by a complete one. Throws FileError with the text for the
// user.
void WritePictureFile(const std::string& path, const PictureOptions& options,
                      const RenderRequest& request, const ProjectDocument& doc,
                      const EvalEnvironment& env);

}  // namespace zw
