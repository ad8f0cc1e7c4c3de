#include "view/plot_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "document/numbers.h"
#include "view/axes.h"
#include "view/curves.h"
#include "view/style_mapping.h"
#include "view/view_geometry.h"

namespace zw {
namespace {

void SetLinePen(Canvas& canvas, TrackedPen& pen, const LineMark& line) {
  pen.Set(canvas, line.Color, line.Width, GraphPenStyle(line.PenStyle));
}

void DrawHorizontalLines(Canvas& canvas, TrackedPen& pen, const ProjectDocument& doc,
                         const RenderFrame& f) {
  for (const LineMark& line : doc.HorizontalLines) {
    SetLinePen(canvas, pen, line);
    const Real at = line.At;
    const Real r = static_cast<Real>(f.R);
    if (!line.Iterative) {
      const Real y = r - at * f.yScale;
      if (0 <= y && y <= f.Height) {
        const std::int64_t row = f.YSign * static_cast<std::int64_t>(RoundHalfEven(y));
        DrawSegment(canvas, 0, row, f.Width, row);
      }
      continue;
    }
    if (!(at > 0) || !std::isfinite(at)) continue;  // a repeated line needs a positive spacing
    const std::optional<std::int64_t> first = TruncToInt64(r / f.yScale / at);
    if (!first) continue;
    // Counting s down moves the rows down: row = R + t * spacing with t = -s.
    const Real spacing = at * f.yScale;
    std::int64_t s = *first;
    for (std::int64_t count = 0; count < MaxRepetitions(f.Height); ++count) {
      const Real offset = s * at * f.yScale;
      if (!(r - f.Height <= offset)) break;
      const std::optional<std::int64_t> y = RoundToInt64(r - offset);
      if (!y) break;
      DrawSegment(canvas, 0, f.YSign * *y, f.Width, f.YSign * *y);
      s = -NextIndexPastPixel(-s, *y, r, spacing);
    }
  }
}

void DrawVerticalLines(Canvas& canvas, TrackedPen& pen, const ProjectDocument& doc,
                       const RenderFrame& f) {
  for (const LineMark& line : doc.VerticalLines) {
    SetLinePen(canvas, pen, line);
    const Real at = line.At;
    const Real k = static_cast<Real>(f.K);
    if (!line.Iterative) {
      const Real x = at * f.xScale + k;
      if (0 <= x && x <= f.Width) {
        const std::int64_t column = static_cast<std::int64_t>(RoundHalfEven(x));
        DrawSegment(canvas, column, 0, column, f.YSign * static_cast<std::int64_t>(f.Height));
      }
      continue;
    }
    if (!(at > 0) || !std::isfinite(at)) continue;
    const std::optional<std::int64_t> first = TruncToInt64(-k / f.xScale / at);
    if (!first) continue;
    const Real spacing = at * f.xScale;
    std::int64_t s = *first;
    for (std::int64_t count = 0; count < MaxRepetitions(f.Width); ++count) {
      const Real offset = s * at * f.xScale;
      if (!(f.Width - k >= offset)) break;
      const std::optional<std::int64_t> x = RoundToInt64(offset + k);
      if (!x) break;
      DrawSegment(canvas, *x, 0, *x, f.YSign * static_cast<std::int64_t>(f.Height));
      s = NextIndexPastPixel(s, *x, k, spacing);
    }
  }
}

// The marker's ellipse box, or nullopt when its position does not fit the canvas range.
std::optional<std::array<std::int32_t, 4>> MarkerBox(const TGraphPoint& point, Real x, Real y,
                                                     const RenderFrame& f, Real viewXScale) {
  const std::optional<std::int64_t> px = RoundToInt64(x * f.xScale + static_cast<Real>(f.K));
  const std::optional<std::int64_t> py = RoundToInt64(static_cast<Real>(f.R) - f.yScale * y);
  const std::optional<std::int64_t> r = RoundToInt64(point.Radius * f.xScale / viewXScale);
  if (!px || !py || !r) return std::nullopt;
  const std::int64_t box[4] = {*px - *r, f.YSign * (*py - *r), *px + *r, f.YSign * (*py + *r)};
  std::array<std::int32_t, 4> out{};
  for (int i = 0; i < 4; ++i) {
    if (CanvasCoord(box[i]) != box[i]) return std::nullopt;
    out[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(box[i]);
  }
  return out;
}

void DrawPointMarkers(Canvas& canvas, TrackedPen& pen, const ProjectDocument& doc,
                      const EvalEnvironment& env, const RenderFrame& f) {
  for (const TGraphPoint& point : doc.Points) {
    canvas.SetBrush(point.BrushColor, FillBrush(point.BrushStyle));
    if (point.PenVisible)
      pen.Set(canvas, point.PenColor, 0, PenStyle::Solid);
    else
      pen.Set(canvas, pen.Color, 0, PenStyle::Clear);
    const std::optional<Real> x = EvaluateOrNone(env, point.X, doc.Constants, 0);
    if (!x) continue;
    const std::optional<Real> y = EvaluateOrNone(env, point.Y, doc.Constants, 0);
    if (!y) continue;
    const auto box = MarkerBox(point, *x, *y, f, doc.View.xScale);
    if (box) canvas.Ellipse((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
  }
}

}  // namespace

namespace {

// n = Width * (Intricacy / 100): the graphs are sampled at n + 1 columns.
Real SampleCountOf(const RenderRequest& request) {
  return request.Width * (static_cast<Real>(std::clamp(request.Intricacy, 1, 100)) / 100);
}

}  // namespace

PictureWork PlannedPictureWork(const RenderRequest& request, const ProjectDocument& doc) {
  if (request.Width <= 0 || request.Height <= 0 || !request.DrawGraphs) return {};
  const std::int64_t columns = TruncToInt64(SampleCountOf(request)).value_or(0) + 1;
  return PlanFamilies(doc, columns).Work;
}

std::string PictureWorkNotice(const PictureWork& work) {
  if (!work.FamiliesCut) return {};
  return "Nur die ersten " + std::to_string(work.FamilyMembersDrawn) +
         " Graphen der Scharen gezeichnet (Rechengrenze eines Bildes).";
}

namespace {

RenderFrame FrameOf(const RenderRequest& request, const ViewSettings& view) {
  const SurfaceSize surface{request.SurfaceWidth, request.SurfaceHeight};
  const CanvasOrigin origin = CanvasMidpoint(view, surface, request.Width, request.Height);
  RenderFrame frame;
  frame.Width = request.Width;
  frame.Height = request.Height;
  frame.xScale = request.xScale;
  frame.yScale = request.yScale;
  frame.K = origin.K;
  frame.R = origin.R;
  frame.YSign = request.PrinterMode ? -1 : 1;
  frame.TickFactor = request.PrinterMode ? 3 : 1;
  frame.FontHeight = request.PrinterMode ? 40 : request.FontHeight;
  return frame;
}

CurveContext ContextOf(const RenderRequest& request, const ProjectDocument& doc,
                       const EvalEnvironment& env, CacheSet* caches, SampleCounter* counter) {
  const bool direct = request.PrinterMode || request.DirectEvaluation || caches == nullptr;
  CurveContext ctx;
  ctx.doc = &doc;
  ctx.env = &env;
  ctx.caches = direct ? nullptr : caches;
  ctx.counter = counter;
  ctx.frame = FrameOf(request, doc.View);
  ctx.sampleCount = SampleCountOf(request);
  ctx.clampExtra = request.PrinterMode ? request.PrinterOffsetY : 0;
  ctx.breakAtPoles = doc.View.BreakAtPoles;
  ctx.preview = &request.Preview;
  return ctx;
}

}  // namespace

bool TakePictureSamples(const RenderRequest& request, const ProjectDocument& doc,
                        const EvalEnvironment& env, CacheSet& caches, SampleCounter* counter,
                        RenderControl* control) {
  if (request.Width <= 0 || request.Height <= 0 || !request.DrawGraphs) return true;
  return TakeSamples(ContextOf(request, doc, env, &caches, counter), control);
}

PictureWork PlotRenderer(Canvas& canvas, const RenderRequest& request, const ProjectDocument& doc,
                         const EvalEnvironment& env, CacheSet* caches, SampleCounter* counter) {
  PictureWork work;
  if (request.Width <= 0 || request.Height <= 0) return work;
  const ViewSettings& view = doc.View;
  TrackedPen pen;
  pen.Set(canvas, view.AxisColor, 0, PenStyle::Clear);
  canvas.SetBrush(view.BackgroundColor, BrushStyle::Solid);

  CurveContext ctx = ContextOf(request, doc, env, caches, counter);
  ctx.canvas = &canvas;
  ctx.pen = &pen;
  const RenderFrame& frame = ctx.frame;

  if (request.DrawGraphs) DrawDifferenceFills(ctx);
  DrawCoordinateSystem(canvas, view, frame);
  pen = TrackedPen{view.AxisColor, 0, PenStyle::Solid};
  DrawHorizontalLines(canvas, pen, doc, frame);
  DrawVerticalLines(canvas, pen, doc, frame);
  canvas.SetFont(request.FontName, frame.FontHeight, view.AxisColor);
  if (request.DrawGraphs) {
    work = DrawGraphs(ctx);
    pen.Set(canvas, pen.Color, 0, pen.Style);
    DrawPointMarkers(canvas, pen, doc, env, frame);
  }
  pen.Set(canvas, pen.Color, pen.Width, PenStyle::Solid);
  return work;
}

}  // namespace zw
