#include "view/curves.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "document/numbers.h"
#include "view/style_mapping.h"

namespace zw {
namespace {

SampleQuery QueryFor(const CurveContext& ctx, const FunctionSlot& slot, char letter, Real value) {
  SampleQuery q;
  q.Env = ctx.env;
  q.Constants = &ctx.doc->Constants;
  q.Term = slot.Term;
  q.ParamLetter = letter;
  q.ParamValue = value;
  q.K = ctx.frame.K;
  q.xScale = ctx.frame.xScale;
  return q;
}

// Round(R - value * yScale); nullopt on overflow.
std::optional<std::int64_t> RowOf(const RenderFrame& frame, Real value) {
  return RoundToInt64(static_cast<Real>(frame.R) - value * frame.yScale);
}

// The columns the fineness selects: Round(c / n * Width) for c = 0 .. Trunc(n).
std::vector<std::int64_t> SampledColumns(const CurveContext& ctx) {
  const Real n = ctx.sampleCount;
  const std::optional<std::int64_t> last = TruncToInt64(n);
  std::vector<std::int64_t> columns;
  if (!last || *last < 0) return columns;
  columns.reserve(static_cast<std::size_t>(*last) + 1);
  for (std::int64_t c = 0; c <= *last; ++c)
    columns.push_back(RoundToInt64(c / n * ctx.frame.Width).value_or(0));
  return columns;
}

// Joins the samples of the sampled columns: isNone(i) and valueOf(i) read sample i,
// markUndefined(i) records that its row cannot be converted.
template <typename IsNone, typename ValueOf, typename MarkUndefined>
void JoinSamples(const CurveContext& ctx, const FunctionSlot& slot,
                 const std::vector<std::int64_t>& columns, IsNone isNone, ValueOf valueOf,
                 MarkUndefined markUndefined) {
  const RenderFrame& f = ctx.frame;
  const std::int64_t w = slot.Width;
  const std::int64_t low = -(w + ctx.clampExtra) - 1;
  const std::int64_t high = f.Height + w + ctx.clampExtra;
  bool penDown = false;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (isNone(i)) {
      penDown = false;
      continue;
    }
    const std::optional<std::int64_t> row = RowOf(f, valueOf(i));
    if (!row) {
      markUndefined(i);
      penDown = false;
      continue;
    }
    const std::int32_t px = CanvasCoord(columns[i]);
    const std::int32_t py = CanvasCoord(f.YSign * std::clamp(*row, low, high));
    if (penDown) {
      ctx.canvas->LineTo(px, py);
    } else {
      ctx.canvas->MoveTo(px, py);
      penDown = true;
    }
  }
}

// Whether every sampled column holds a sample in the cache.
bool AllFilled(ValueCache* cache, const std::vector<std::int64_t>& columns) {
  if (cache == nullptr) return false;
  for (std::int64_t column : columns) {
    const CachedSample* entry = cache->At(column);
    if (entry == nullptr || !entry->Filled) return false;
  }
  return true;
}

// The graph of one slot for one parameter value at the sampled columns. From a warm cache
// the rows are computed straight from the entries (the common redraw); otherwise the
// missing samples are fetched first.
void DrawOneGraph(const CurveContext& ctx, const FunctionSlot& slot, char letter, Real value,
                  ValueCache* cache, const std::vector<std::int64_t>& columns) {
  if (AllFilled(cache, columns)) {
    JoinSamples(
        ctx, slot, columns, [&](std::size_t i) { return cache->At(columns[i])->None; },
        [&](std::size_t i) { return cache->At(columns[i])->Value; },
        [&](std::size_t i) { cache->At(columns[i])->None = true; });
    return;
  }
  std::vector<SampleRef> samples;
  FetchSamples(QueryFor(ctx, slot, letter, value), cache, columns, samples, ctx.counter);
  JoinSamples(
      ctx, slot, columns, [&](std::size_t i) { return samples[i].None; },
      [&](std::size_t i) { return samples[i].Get(); },
      [&](std::size_t i) { samples[i].MarkUndefined(); });
}

// Rows of one bounding function of a fill at the given columns; nullopt where the band
// collapses onto y = 0. f = 0 is the line y = 0 itself.
std::vector<std::optional<std::int64_t>> FillRows(const CurveContext& ctx, std::uint8_t f,
                                                  const std::vector<std::int64_t>& columns) {
  const RenderFrame& frame = ctx.frame;
  std::vector<std::optional<std::int64_t>> rows(columns.size());
  if (f == 0) {
    std::fill(rows.begin(), rows.end(), frame.R);
    return rows;
  }
  if (f > kSlotCount) return rows;
  const int slot = f - 1;
  ValueCache* cache = ctx.caches != nullptr ? &ctx.caches->Graph(slot) : nullptr;
  std::vector<SampleRef> samples;
  FetchSamples(QueryFor(ctx, ctx.doc->Functions[slot], 0, 0), cache, columns, samples,
               ctx.counter);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (samples[i].None) continue;
    const std::optional<std::int64_t> row = RowOf(frame, samples[i].Get());
    if (!row) {
      samples[i].MarkUndefined();
      continue;
    }
    rows[i] = std::clamp<std::int64_t>(*row, -1, frame.Height);
  }
  return rows;
}

void DrawOneFill(const CurveContext& ctx, const DifferenceFill& fill) {
  const RenderFrame& f = ctx.frame;
  const std::int64_t width = f.Width;
  ctx.canvas->SetBrush(fill.Color, FillBrush(fill.BrushStyle));
  std::vector<std::int64_t> columns(static_cast<std::size_t>(width) + 1);
  for (std::int64_t q = 0; q <= width; ++q) columns[static_cast<std::size_t>(q)] = q;
  const std::vector<std::optional<std::int64_t>> rows1 = FillRows(ctx, fill.Function1, columns);
  // The second function is only needed where the first one gave a row.
  std::vector<std::int64_t> columns2;
  for (std::size_t q = 0; q < columns.size(); ++q)
    if (rows1[q]) columns2.push_back(columns[q]);
  const std::vector<std::optional<std::int64_t>> rows2 = FillRows(ctx, fill.Function2, columns2);

  const std::int32_t axisRow = CanvasCoord(f.YSign * f.R);
  std::vector<CanvasPoint> points(2 * static_cast<std::size_t>(width) + 2);
  std::size_t k = 0;
  for (std::int64_t q = 0; q <= width; ++q) {
    const std::size_t qi = static_cast<std::size_t>(q);
    const std::size_t mi = points.size() - 1 - qi;
    const std::int32_t x = static_cast<std::int32_t>(q);
    points[qi] = points[mi] = {x, axisRow};
    if (!rows1[qi]) continue;
    const std::optional<std::int64_t> row2 = rows2[k++];
    if (!row2) continue;
    points[qi] = {x, CanvasCoord(f.YSign * *rows1[qi])};
    points[mi] = {x, CanvasCoord(f.YSign * *row2)};
  }
  ctx.canvas->Polygon(points);
}

}  // namespace

bool FamilyValueWithin(Real u, Real to) {
  const Real tolerance = std::max(std::min(std::fabs(u), std::fabs(to)) * 1e-16L, 1e-16L);
  return std::fabs(u - to) <= tolerance;
}

std::int64_t FamilyMemberCount(const FunctionFamily& family) {
  const Real from = family.From, to = family.To, inc = family.Increment;
  if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(inc)) return 0;
  if (from > to || !(inc > 0)) return 0;
  std::int64_t count = 0;
  for (Real u = from; !(u > to) || FamilyValueWithin(u, to); u += inc)
    if (++count > kMaxFamilyMembers) return 0;
  return count;
}

void DrawDifferenceFills(const CurveContext& ctx) {
  for (const DifferenceFill& fill : ctx.doc->Differences) {
    if (!fill.Used()) break;
    DrawOneFill(ctx, fill);
  }
}

void DrawGraphs(const CurveContext& ctx) {
  const std::vector<std::int64_t> columns = SampledColumns(ctx);
  for (int s = 0; s < kSlotCount; ++s) {
    const FunctionSlot& slot = ctx.doc->Functions[s];
    if (!slot.Enabled) continue;
    ctx.pen->Set(*ctx.canvas, slot.Color, slot.Width, GraphPenStyle(slot.PenStyle));
    if (!slot.Family.Active) {
      DrawOneGraph(ctx, slot, 0, 0, ctx.caches != nullptr ? &ctx.caches->Graph(s) : nullptr,
                   columns);
      continue;
    }
    const std::int64_t members = FamilyMemberCount(slot.Family);
    Real u = slot.Family.From;
    for (std::int64_t j = 0; j < members; ++j, u += slot.Family.Increment) {
      ValueCache* cache = ctx.caches != nullptr
                              ? &ctx.caches->FamilyMember(s, static_cast<std::size_t>(j))
                              : nullptr;
      DrawOneGraph(ctx, slot, slot.Family.Parameter, u, cache, columns);
    }
  }
}

}  // namespace zw
