#include "output/export_picture.h"

namespace zw {

bool ExportPaintsBackground(Color background) { return (background & 0xFFFFFF) != 0xFFFFFF; }

void DrawExportPicture(Canvas& canvas, const RenderRequest& request, const ProjectDocument& doc,
                       const EvalEnvironment& env) {
  if (request.Width <= 0 || request.Height <= 0) return;
  const Color background = doc.View.BackgroundColor;
  if (ExportPaintsBackground(background)) {
    canvas.SetBrush(background, BrushStyle::Solid);
    canvas.FillRect(0, 0, request.Width, request.Height);
  }
  PlotRenderer(canvas, request, doc, env, nullptr);
}

}  // namespace zw
