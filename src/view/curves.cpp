#include "view/curves.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "document/numbers.h"
#include "view/pole_breaks.h"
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
  if (ctx.control != nullptr) q.Stop = &ctx.control->Stop;
  return q;
}

// Round(R - value * yScale); nullopt on overflow.
std::optional<std::int64_t> RowOf(std::int64_t r, Real yScale, Real value) {
  return RoundToInt64(static_cast<Real>(r) - value * yScale);
}

// The columns the fineness selects: Round(c / n * Width) for c = 0 .. Trunc(n). At full
// fineness (n = Width) that is c itself: c / n * Width is off by a few units in the last
// place at most, far from a half.
std::vector<std::int64_t> SampledColumns(const CurveContext& ctx) {
  const Real n = ctx.sampleCount;
  const std::optional<std::int64_t> last = TruncToInt64(n);
  std::vector<std::int64_t> columns;
  if (!last || *last < 0) return columns;
  columns.reserve(static_cast<std::size_t>(*last) + 1);
  const bool everyColumn = n == static_cast<Real>(ctx.frame.Width);
  for (std::int64_t c = 0; c <= *last; ++c)
    columns.push_back(everyColumn ? c : RoundToInt64(c / n * ctx.frame.Width).value_or(0));
  return columns;
}

// A row computed for one draw only, with the sample it came from.
struct UnkeptRow {
  std::size_t Index;  // into the sampled columns
  std::int32_t Row;
  Real Value;
};

// Buffers shared by the graphs of one run, so that a redraw from kept rows allocates nothing.
struct GraphScratch {
  std::vector<std::size_t> missing;          // indices of the columns without a kept row
  std::vector<std::int64_t> missingColumns;  // those columns
  std::vector<SampleRef> samples;
  std::vector<UnkeptRow> unkept;
};

// The clamping band of a slot's graph: beyond the canvas by the pen width (and in
// PrinterMode the printer's offset) plus one unit on each side.
RowGeometry GraphGeometry(const CurveContext& ctx, const FunctionSlot& slot) {
  const RenderFrame& f = ctx.frame;
  const std::int64_t w = slot.Width;
  return {f.R, f.yScale, -(w + ctx.clampExtra) - 1, f.Height + w + ctx.clampExtra, f.YSign};
}

// The canvas row of a defined sample's value; nullopt when its row does not fit 64 bits.
std::optional<std::int32_t> ClampedRow(const RowGeometry& g, Real value) {
  const std::optional<std::int64_t> row = RowOf(g.R, g.yScale, value);
  if (!row) return std::nullopt;
  // As std::clamp, without its precondition Low <= High (a file may hold a negative width).
  const std::int64_t clamped = *row < g.Low ? g.Low : (g.High < *row ? g.High : *row);
  return CanvasCoord(g.YSign * clamped);
}

// The canvas row of a sample, nullopt where the pen goes up: an undefined sample, or one
// whose row does not fit 64 bits (then marked undefined).
std::optional<std::int32_t> GraphRow(const RowGeometry& g, SampleRef& sample) {
  if (sample.None) return std::nullopt;
  const std::optional<std::int32_t> row = ClampedRow(g, sample.Get());
  if (!row) sample.MarkUndefined();
  return row;
}

// The same for a sample in the cache, as the cache keeps rows.
std::int32_t EntryRow(const RowGeometry& g, CachedSample& entry) {
  if (entry.None) return kRowPenUp;
  const std::optional<std::int32_t> row = ClampedRow(g, entry.Value);
  if (!row) entry.None = true;
  return row.value_or(kRowPenUp);
}

// Joins consecutive defined rows of one graph with lines; an undefined one lifts the pen.
class PenPath {
 public:
  explicit PenPath(Canvas& canvas) : canvas_(&canvas) {}
  void Add(std::int64_t column, std::optional<std::int32_t> row) {
    if (!row) {
      penDown_ = false;
      return;
    }
    const std::int32_t px = CanvasCoord(column);
    if (penDown_) {
      canvas_->LineTo(px, *row);
    } else {
      canvas_->MoveTo(px, *row);
      penDown_ = true;
    }
  }
  // A row as the cache keeps it (never kRowUnknown).
  void AddKept(std::int64_t column, std::int32_t row) {
    Add(column, row == kRowPenUp ? std::nullopt : std::optional<std::int32_t>(row));
  }
  // The next sample starts a new piece: the graph is not joined to it.
  void Lift() { penDown_ = false; }

 private:
  Canvas* canvas_;
  bool penDown_ = false;
};

// Draws every sample as fetched: the direct evaluation, and a band whose rows the cache
// cannot keep.
void DrawFetchedGraph(const CurveContext& ctx, const SampleQuery& query, const RowGeometry& g,
                      ValueCache* cache, const std::vector<std::int64_t>& columns,
                      GraphScratch& scratch) {
  FetchSamples(query, cache, columns, scratch.samples, ctx.counter);
  PenPath path(*ctx.canvas);
  JoinChecker joins(query, g.yScale, ctx.counter);
  std::optional<std::int32_t> previous;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::optional<std::int32_t> row = GraphRow(g, scratch.samples[i]);
    if (ctx.breakAtPoles && row && previous && NeedsJoinCheck(*previous, *row) &&
        !joins.Joined(columns[i - 1], scratch.samples[i - 1].Get(), columns[i],
                      scratch.samples[i].Get()))
      path.Lift();
    path.Add(columns[i], row);
    previous = row;
  }
}

// For the sampled columns from index `first` on without a kept row: computes the rows of
// those whose sample is in the cache (after a vertical move, all of them), and lists those
// whose sample must be fetched (not in the cache, or a column outside it) in
// scratch.missing (their indices) and scratch.missingColumns. Usually a few columns at one
// side have no row, so blocks of rows are first checked without branches.
void PrepareMissingRows(const RowGeometry& g, ValueCache& cache,
                        const std::vector<std::int64_t>& columns, std::size_t first,
                        GraphScratch& scratch) {
  scratch.missing.clear();
  scratch.missingColumns.clear();
  // Locals throughout: the stores to the entries could alias anything else in memory.
  const RowGeometry geometry = g;
  std::int32_t* rows = cache.MutableRows();
  CachedSample* entries = cache.Entries();
  const std::uint64_t length = cache.Length();
  constexpr std::size_t kBlock = 32;
  for (std::size_t base = first; base < columns.size(); base += kBlock) {
    const std::size_t end = std::min(base + kBlock, columns.size());
    bool any = length == 0;
    if (!any) {
      const std::uint64_t last = length - 1;
      for (std::size_t i = base; i < end; ++i) {
        const std::uint64_t c = static_cast<std::uint64_t>(columns[i]);
        any |= (c > last) | (rows[std::min(c, last)] == kRowUnknown);
      }
    }
    if (!any) continue;
    for (std::size_t i = base; i < end; ++i) {
      const std::uint64_t c = static_cast<std::uint64_t>(columns[i]);
      if (c < length && rows[c] != kRowUnknown) continue;
      if (c < length && entries[c].Filled) {
        rows[c] = EntryRow(geometry, entries[c]);
        continue;
      }
      scratch.missing.push_back(i);
      scratch.missingColumns.push_back(columns[i]);
    }
  }
}

// Where graphs are not joined across poles and jumps: the decisions for neighbouring kept
// rows, kept in the cache beside them so that a redraw of an unchanged view (or one moved
// vertically) checks nothing again.
class KeptJoins {
 public:
  KeptJoins(ValueCache& cache, const SampleQuery& query, Real yScale, SampleCounter* counter)
      : cache_(cache), checker_(query, yScale, counter) {}
  // Whether the graph joins the samples at at[i - 1] and at[i], both in the cache.
  bool Joined(const std::int64_t* at, std::size_t i) {
    const std::int32_t distance = static_cast<std::int32_t>(at[i] - at[i - 1]);
    const JoinDecision known = cache_.JoinAt(at[i]);
    if (known.Distance == distance) return known.Joined;
    const CachedSample* entries = cache_.Entries();
    const bool joined = Check(at[i - 1], entries[at[i - 1]].Value, at[i], entries[at[i]].Value);
    cache_.SetJoin(at[i], {distance, joined});
    return joined;
  }
  // The same for samples of which one is not in the cache: decided for this draw only.
  bool Check(std::int64_t column0, Real value0, std::int64_t column1, Real value1) {
    return checker_.Joined(column0, value0, column1, value1);
  }

 private:
  ValueCache& cache_;
  JoinChecker checker_;
};

// Whether two neighbouring rows (kRowPenUp where undefined) are drawn apart.
inline bool FarApart(std::int32_t previous, std::int32_t row) {
  return row != kRowPenUp && previous != kRowPenUp && NeedsJoinCheck(previous, row);
}

// Draws the kept rows of the columns at[from], at[from + 1], ... up to the first one without
// a row; returns its index (count when there is none). Every column lies inside the cache,
// and so does a kept row at at[from - 1]. The redraw of an unchanged view spends its time
// here: a lean loop over locals. kBreaking: far-apart neighbours are checked through joins.
template <bool kBreaking>
std::size_t DrawKeptRun(PenPath& path, const std::int32_t* rows, const std::int64_t* at,
                        std::size_t from, std::size_t count, KeptJoins* joins) {
  PenPath local = path;
  std::size_t i = from;
  std::int32_t previous = kBreaking && from > 0 ? rows[at[from - 1]] : kRowPenUp;
  for (; i < count; ++i) {
    const std::int32_t row = rows[at[i]];
    if (row == kRowUnknown) break;
    if constexpr (kBreaking) {
      if (FarApart(previous, row) && !joins->Joined(at, i)) local.Lift();
      previous = row;
    }
    local.AddKept(at[i], row);
  }
  path = local;
  return i;
}

// The rows of the fetched samples: kept in the cache where the sample is stored there,
// otherwise listed in scratch.unkept.
void RowsOfFetchedSamples(const RowGeometry& g, ValueCache& cache, GraphScratch& scratch) {
  scratch.unkept.clear();
  for (std::size_t k = 0; k < scratch.missing.size(); ++k) {
    SampleRef& sample = scratch.samples[k];
    const std::int32_t row = GraphRow(g, sample).value_or(kRowPenUp);
    if (sample.Cached != nullptr)
      cache.SetRow(scratch.missingColumns[k], row);
    else
      scratch.unkept.push_back({scratch.missing[k], row, sample.Get()});
  }
}

// Draws the columns from index i on, where some rows serve this draw only (scratch.unkept).
void DrawWithUnkeptRows(PenPath& path, ValueCache& cache, const std::int64_t* at,
                        std::size_t i, std::size_t count, const GraphScratch& scratch,
                        KeptJoins* joins) {
  const std::int32_t* rows = cache.Rows();
  const CachedSample* entries = cache.Entries();
  const std::vector<UnkeptRow>& unkept = scratch.unkept;
  constexpr std::size_t kKept = static_cast<std::size_t>(-1);
  // The row before i, when there is one, is a kept row inside the cache.
  std::int32_t previousRow = i > 0 ? rows[at[i - 1]] : kRowPenUp;
  std::size_t previousUnkept = kKept;
  for (std::size_t next = 0; i < count; ++i) {
    std::size_t fromUnkept = kKept;
    if (next < unkept.size() && unkept[next].Index == i) fromUnkept = next++;
    const std::int32_t row = fromUnkept == kKept ? rows[at[i]] : unkept[fromUnkept].Row;
    if (joins != nullptr && FarApart(previousRow, row)) {
      bool joined;
      if (fromUnkept == kKept && previousUnkept == kKept) {
        joined = joins->Joined(at, i);
      } else {
        const Real v0 = previousUnkept == kKept ? entries[at[i - 1]].Value
                                                : unkept[previousUnkept].Value;
        const Real v1 = fromUnkept == kKept ? entries[at[i]].Value : unkept[fromUnkept].Value;
        joined = joins->Check(at[i - 1], v0, at[i], v1);
      }
      if (!joined) path.Lift();
    }
    path.AddKept(at[i], row);
    previousRow = row;
    previousUnkept = fromUnkept;
  }
}

// Draws from the rows kept in the cache. The kept rows up to the first missing one are
// drawn at once (all of them in a redraw of an unchanged view). From there the missing rows
// are computed and kept, from the cached samples or from those the cache lacks, fetched
// together (evaluated); then the rest is drawn. A row the cache cannot keep (a failed
// evaluation, a column outside the cache) serves this draw only.
template <bool kBreaking>
void DrawKeptGraph(const CurveContext& ctx, const SampleQuery& query, const RowGeometry& g,
                   ValueCache& cache, const std::vector<std::int64_t>& columns,
                   GraphScratch& scratch) {
  cache.UseRowGeometry(g);
  std::optional<KeptJoins> joinStore;
  if constexpr (kBreaking) joinStore.emplace(cache, query, g.yScale, ctx.counter);
  KeptJoins* joins = kBreaking ? &*joinStore : nullptr;
  PenPath path(*ctx.canvas);
  const std::int32_t* rows = cache.Rows();  // the cache's length does not change while drawing
  const std::int64_t* at = columns.data();
  const std::size_t count = columns.size();
  if (count == 0) return;
  // The columns ascend: when the first and the last lie inside the cache, all do.
  const bool inside = at[0] >= 0 && static_cast<std::uint64_t>(at[count - 1]) < cache.Length();
  std::size_t i = inside ? DrawKeptRun<kBreaking>(path, rows, at, 0, count, joins) : 0;
  if (i == count) return;

  PrepareMissingRows(g, cache, columns, i, scratch);
  if (!scratch.missing.empty())
    FetchSamples(query, &cache, scratch.missingColumns, scratch.samples, ctx.counter);
  RowsOfFetchedSamples(g, cache, scratch);
  if (scratch.unkept.empty())
    DrawKeptRun<kBreaking>(path, rows, at, i, count, joins);
  else
    DrawWithUnkeptRows(path, cache, at, i, count, scratch, joins);
}

// The graph of one slot for one parameter value at the sampled columns.
void DrawOneGraph(const CurveContext& ctx, const FunctionSlot& slot, char letter, Real value,
                  ValueCache* cache, const std::vector<std::int64_t>& columns,
                  GraphScratch& scratch) {
  const SampleQuery query = QueryFor(ctx, slot, letter, value);
  const RowGeometry g = GraphGeometry(ctx, slot);
  if (cache != nullptr && RowsRepresentable(g) && ctx.breakAtPoles)
    DrawKeptGraph<true>(ctx, query, g, *cache, columns, scratch);
  else if (cache != nullptr && RowsRepresentable(g))
    DrawKeptGraph<false>(ctx, query, g, *cache, columns, scratch);
  else
    DrawFetchedGraph(ctx, query, g, cache, columns, scratch);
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
    const std::optional<std::int64_t> row = RowOf(frame.R, frame.yScale, samples[i].Get());
    if (!row) {
      samples[i].MarkUndefined();
      continue;
    }
    rows[i] = std::clamp<std::int64_t>(*row, -1, frame.Height);
  }
  return rows;
}

// The rows of a fill's edges: along Function1 at every column, along Function2 where the
// first gave a row (the second function is only needed there).
struct FillEdges {
  std::vector<std::optional<std::int64_t>> Rows1, Rows2;
};
FillEdges FillEdgesOf(const CurveContext& ctx, const DifferenceFill& fill) {
  const std::int64_t width = ctx.frame.Width;
  std::vector<std::int64_t> columns(static_cast<std::size_t>(width) + 1);
  for (std::int64_t q = 0; q <= width; ++q) columns[static_cast<std::size_t>(q)] = q;
  FillEdges edges;
  edges.Rows1 = FillRows(ctx, fill.Function1, columns);
  std::vector<std::int64_t> columns2;
  for (std::size_t q = 0; q < columns.size(); ++q)
    if (edges.Rows1[q]) columns2.push_back(columns[q]);
  edges.Rows2 = FillRows(ctx, fill.Function2, columns2);
  return edges;
}

void DrawOneFill(const CurveContext& ctx, const DifferenceFill& fill) {
  const RenderFrame& f = ctx.frame;
  const std::int64_t width = f.Width;
  ctx.canvas->SetBrush(fill.Color, FillBrush(fill.BrushStyle));
  const FillEdges edges = FillEdgesOf(ctx, fill);
  const std::vector<std::optional<std::int64_t>>& rows1 = edges.Rows1;
  const std::vector<std::optional<std::int64_t>>& rows2 = edges.Rows2;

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

namespace {

bool FamilyDrawable(const FunctionFamily& family) {
  const Real from = family.From, to = family.To, inc = family.Increment;
  return std::isfinite(from) && std::isfinite(to) && std::isfinite(inc) && !(from > to) &&
         inc > 0;
}

bool FamilyGoesOn(Real u, Real to) { return !(u > to) || FamilyValueWithin(u, to); }

}  // namespace

std::int64_t FamilyMemberCount(const FunctionFamily& family, std::int64_t limit) {
  if (!FamilyDrawable(family)) return 0;
  std::int64_t count = 0;
  for (Real u = family.From; FamilyGoesOn(u, family.To); u += family.Increment)
    if (++count > limit) return 0;
  return count;
}

std::vector<Real> FamilyMemberValues(const FunctionFamily& family) {
  std::vector<Real> values;
  if (!family.Active) return values;
  const std::int64_t members = FamilyMemberCount(family);
  Real u = family.From;
  for (std::int64_t j = 0; j < members; ++j, u += family.Increment) values.push_back(u);
  return values;
}

void DrawDifferenceFills(const CurveContext& ctx) {
  for (const DifferenceFill& fill : ctx.doc->Differences) {
    if (!fill.Used()) break;
    DrawOneFill(ctx, fill);
  }
}

namespace {

// Notes in the caches when the slot's samples taken in its lifetime met the call bound.
class CallBoundWatch {
 public:
  CallBoundWatch(CacheSet* caches, int slot)
      : caches_(caches), slot_(slot), before_(CallBoundCutOffs()) {}
  ~CallBoundWatch() {
    if (caches_ != nullptr && CallBoundCutOffs() != before_) caches_->NoteCallBoundCutOff(slot_);
  }
  CallBoundWatch(const CallBoundWatch&) = delete;
  CallBoundWatch& operator=(const CallBoundWatch&) = delete;

 private:
  CacheSet* caches_;
  int slot_;
  std::uint64_t before_;
};

}  // namespace

FamilyPlan PlanFamilies(const ProjectDocument& doc, std::int64_t sampledColumns) {
  // Every member costs the same columns; at least one member is drawn, however wide.
  std::int64_t left = std::max<std::int64_t>(kMaxFamilySamples / std::max<std::int64_t>(sampledColumns, 1), 1);
  FamilyPlan plan;
  for (int s = 0; s < kSlotCount; ++s) {
    const FunctionSlot& slot = doc.Functions[s];
    if (!slot.Enabled || !slot.Family.Active || !FamilyDrawable(slot.Family)) continue;
    std::int64_t& members = plan.Members[static_cast<std::size_t>(s)];
    for (Real u = slot.Family.From; FamilyGoesOn(u, slot.Family.To); u += slot.Family.Increment) {
      if (left == 0) {
        plan.Work.FamiliesCut = true;
        break;
      }
      --left;
      ++members;
    }
    plan.Work.FamilyMembersDrawn += members;
  }
  return plan;
}

PictureWork DrawGraphs(const CurveContext& ctx) {
  const std::vector<std::int64_t> columns = SampledColumns(ctx);
  const FamilyPlan plan = PlanFamilies(*ctx.doc, static_cast<std::int64_t>(columns.size()));
  GraphScratch scratch;
  for (int s = 0; s < kSlotCount; ++s) {
    const bool previewed =
        ctx.preview != nullptr && ctx.preview->Slot == s && ctx.caches != nullptr;
    FunctionSlot typed;
    if (previewed) {
      // As the text would show once taken: an empty row switches on with its first term.
      typed = ctx.doc->Functions[s];
      typed.Enabled = !ctx.preview->Text.empty() && (typed.Enabled || typed.Term.empty());
      typed.Term = ctx.preview->Text;
    }
    const FunctionSlot& slot = previewed ? typed : ctx.doc->Functions[s];
    CacheSet* caches = previewed ? ctx.preview->Caches : ctx.caches;
    if (!slot.Enabled) continue;
    const CallBoundWatch watch(caches, s);
    ctx.pen->Set(*ctx.canvas, slot.Color, slot.Width, GraphPenStyle(slot.PenStyle));
    if (!slot.Family.Active) {
      DrawOneGraph(ctx, slot, 0, 0, caches != nullptr ? &caches->Graph(s) : nullptr, columns,
                   scratch);
      continue;
    }
    const std::size_t members = static_cast<std::size_t>(plan.Members[static_cast<std::size_t>(s)]);
    Real u = slot.Family.From;
    for (std::size_t j = 0; j < members; ++j, u += slot.Family.Increment) {
      ValueCache* cache = caches != nullptr ? &caches->FamilyMember(s, j) : nullptr;
      DrawOneGraph(ctx, slot, slot.Family.Parameter, u, cache, columns, scratch);
    }
  }
  return plan.Work;
}

bool TakeSamples(const CurveContext& context, RenderControl* control) {
  if (context.caches == nullptr) return true;
  CurveContext ctx = context;
  ctx.control = control;
  const auto stopped = [&] { return control != nullptr && control->Stop && control->Stop(); };
  const std::vector<std::int64_t> columns = SampledColumns(ctx);
  const FamilyPlan plan = PlanFamilies(*ctx.doc, static_cast<std::int64_t>(columns.size()));
  std::int64_t fills = 0;
  for (const DifferenceFill& fill : ctx.doc->Differences) fills += fill.Used() ? 1 : 0;
  std::int64_t graphs = plan.Work.FamilyMembersDrawn + fills;
  for (const FunctionSlot& slot : ctx.doc->Functions) graphs += slot.Enabled && !slot.Family.Active;
  if (control != nullptr) control->GraphsTotal = graphs;
  const auto done = [&] {
    if (control != nullptr) ++control->GraphsDone;
  };
  for (const DifferenceFill& fill : ctx.doc->Differences) {
    if (!fill.Used()) break;
    if (stopped()) return false;
    FillEdgesOf(ctx, fill);
    done();
  }
  std::vector<std::int64_t> missing;
  std::vector<SampleRef> samples;
  // The columns of a graph whose samples the cache lacks, taken into it.
  const auto take = [&](int s, const FunctionSlot& slot, char letter, Real value, ValueCache& cache) {
    if (stopped()) return false;
    missing.clear();
    for (std::int64_t c : columns) {
      const CachedSample* entry = cache.At(c);
      if (entry != nullptr && !entry->Filled) missing.push_back(c);
    }
    const CallBoundWatch watch(ctx.caches, s);
    if (!missing.empty()) FetchSamples(QueryFor(ctx, slot, letter, value), &cache, missing, samples, ctx.counter);
    done();
    return true;
  };
  for (int s = 0; s < kSlotCount; ++s) {
    const FunctionSlot& slot = ctx.doc->Functions[s];
    if (!slot.Enabled) continue;
    if (!slot.Family.Active) {
      if (!take(s, slot, 0, 0, ctx.caches->Graph(s))) return false;
      continue;
    }
    const std::size_t members = static_cast<std::size_t>(plan.Members[static_cast<std::size_t>(s)]);
    Real u = slot.Family.From;
    for (std::size_t j = 0; j < members; ++j, u += slot.Family.Increment)
      if (!take(s, slot, slot.Family.Parameter, u, ctx.caches->FamilyMember(s, j))) return false;
  }
  return !stopped();
}

}  // namespace zw
