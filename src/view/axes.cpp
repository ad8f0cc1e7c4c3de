#include "view/axes.h"

#include <cmath>

#include "document/numbers.h"

namespace zw {
namespace {

bool AbsIsOne(Real v) { return std::fabs(v) == 1; }

// One axis seen along its own direction: ticks run along `extent` from `origin` (K for x, R
// for y), the axis line lies at `across` (R for x, K for y).
struct AxisPart {
  bool isX;
  bool show;        // this axis is shown
  bool showOther;   // the other axis is shown
  std::int32_t divisions;
  Real fixedDivision, subUnit, scale;
  bool piMode;
  std::int32_t extent, otherExtent;
  std::int64_t origin, across;
};

// Canvas point for a position along the axis and one across it.
struct Placer {
  const AxisPart& part;
  const RenderFrame& frame;
  std::int64_t X(std::int64_t along, std::int64_t acrossPos) const {
    return part.isX ? along : acrossPos;
  }
  std::int64_t Y(std::int64_t along, std::int64_t acrossPos) const {
    return frame.YSign * (part.isX ? acrossPos : along);
  }
};

void DrawLabel(Canvas& canvas, const AxisPart& part, const RenderFrame& frame, std::int64_t at,
               const std::string& text) {
  const TextExtent size = canvas.TextSize(text);
  const std::int64_t gap = 6 * frame.TickFactor;
  std::int64_t left, top;
  if (part.isX) {
    top = size.Height + part.across + 6 > part.otherExtent ? part.across - size.Height - gap
                                                           : part.across + gap;
    left = at - size.Width / 2;
  } else {
    left = size.Width + part.across + 6 > part.otherExtent ? part.across - size.Width - gap
                                                           : part.across + gap;
    top = at - size.Height / 2;
  }
  canvas.TextOut(CanvasCoord(left), CanvasCoord(frame.YSign * top), text);
}

void DrawAxisPart(Canvas& canvas, const ViewSettings& view, const RenderFrame& frame,
                  const AxisPart& part) {
  const bool grid = view.ShowGrid;
  if (!(part.show || grid)) return;
  if (!grid && !(0 <= part.across && part.across <= part.otherExtent)) return;
  const Placer at{part, frame};
  if (part.show)
    DrawSegment(canvas, at.X(0, part.across), at.Y(0, part.across), at.X(part.extent, part.across),
         at.Y(part.extent, part.across));
  if (part.divisions <= 0) return;
  const std::optional<Real> step = TickSpacing(part.extent / part.scale, part.fixedDivision,
                                               part.subUnit, part.divisions);
  if (!step) return;
  const std::optional<std::int64_t> first = TruncToInt64(part.origin / part.scale / *step);
  if (!first) return;
  const std::int64_t tick = 4 * frame.TickFactor;
  const std::int64_t limit = MaxRepetitions(part.extent);
  const Real spacing = *step * part.scale;
  std::int64_t m = -*first;
  for (std::int64_t count = 0; count < limit;
       ++count, m = NextIndexPastPixel(m, RoundHalfEven(m * spacing + part.origin), part.origin,
                                       spacing)) {
    const Real pos = m * *step * part.scale + part.origin;
    if (!(pos < part.extent)) break;
    const std::optional<std::int64_t> p = RoundToInt64(pos);
    if (!p) break;
    if (grid && (part.isX || m != 0 || !view.ShowXAxis)) {
      canvas.SetPen(view.GridColor, 0, PenStyle::Solid);
      DrawSegment(canvas, at.X(*p, 0), at.Y(*p, 0), at.X(*p, part.otherExtent),
           at.Y(*p, part.otherExtent));
      canvas.SetPen(view.AxisColor, 0, PenStyle::Solid);
    }
    if (!part.show) continue;
    DrawSegment(canvas, at.X(*p, part.across - tick), at.Y(*p, part.across - tick),
         at.X(*p, part.across + tick), at.Y(*p, part.across + tick));
    if (view.AxisLabeling && m % 2 == 0 && !(m == 0 && part.showOther))
      DrawLabel(canvas, part, frame, *p,
                AxisLabel(part.isX ? m : -m, *step, part.subUnit, part.piMode));
  }
}

}  // namespace

std::optional<Real> TickSpacing(Real extent, Real fixedDivision, Real subUnit, std::int32_t d) {
  if (fixedDivision != 0) {
    if (!(fixedDivision > 0) || !std::isfinite(fixedDivision)) return std::nullopt;
    return fixedDivision;
  }
  if (d <= 0) return std::nullopt;
  const std::optional<std::int64_t> v = TruncToInt64(std::log10(extent / subUnit / d));
  if (!v || *v < -6000 || *v > 6000) return std::nullopt;
  Real best = 1;
  std::optional<Real> step;
  for (int s = 1; s <= 2; ++s) {
    for (int m = -1; m <= 2; ++m) {
      const Real z = std::pow(10.0L, static_cast<Real>(*v + m)) / std::pow(2.0L, s) * subUnit;
      const Real err = std::fabs(1 - extent / z / d);
      if (err < best) {
        best = err;
        step = z;
      }
    }
  }
  if (step && !(*step > 0 && std::isfinite(*step))) return std::nullopt;
  return step;
}

std::string AxisLabel(std::int64_t k, Real step, Real subUnit, bool piMode) {
  if (piMode) {
    const Real q = k * step / kPi;
    std::string t = FormatGeneral(q);
    if (AbsIsOne(q)) t.pop_back();
    return t + "p";
  }
  const Real q = k * step / subUnit;
  std::string t = FormatGeneral(q);
  if (subUnit == 1) return t;
  if (AbsIsOne(q)) {
    t.pop_back();
    return t + FormatGeneral(subUnit);
  }
  return t + "*" + FormatGeneral(subUnit);
}

void DrawCoordinateSystem(Canvas& canvas, const ViewSettings& view, const RenderFrame& frame) {
  canvas.SetPen(view.AxisColor, 0, PenStyle::Solid);
  canvas.SetBrush(0xFFFFFF, BrushStyle::Clear);
  canvas.SetFont("Symbol", frame.FontHeight, view.AxisColor);
  const AxisPart x{true, view.ShowXAxis, view.ShowYAxis, view.xAxisDivisions,
                   view.xFixedDivision, view.xSubUnit, frame.xScale, view.xPiMode,
                   frame.Width, frame.Height, frame.K, frame.R};
  const AxisPart y{false, view.ShowYAxis, view.ShowXAxis, view.yAxisDivisions,
                   view.yFixedDivision, view.ySubUnit, frame.yScale, view.yPiMode,
                   frame.Height, frame.Width, frame.R, frame.K};
  DrawAxisPart(canvas, view, frame, x);
  DrawAxisPart(canvas, view, frame, y);
}

}  // namespace zw
