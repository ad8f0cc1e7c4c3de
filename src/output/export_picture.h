#pragma once
// Draws the export picture onto a fresh target (a bitmap that starts white, or a vector
// recording that starts empty).
#include "document/project_document.h"
#include "engine/evaluate.h"
#include "platform/canvas.h"
#include "view/plot_renderer.h"

namespace zw {

// A white background is left unpainted: a new bitmap is white already and a vector file
// then carries no background at all.
bool ExportPaintsBackground(Color background);

// Fills the target with the view's background colour unless it is white, then runs the
// renderer with request (evaluating directly, without the screen's caches).
void DrawExportPicture(Canvas& canvas, const RenderRequest& request, const ProjectDocument& doc,
                       const EvalEnvironment& env);

}  // namespace zw
