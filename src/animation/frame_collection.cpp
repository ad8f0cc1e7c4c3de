#include "animation/frame_collection.h"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <thread>
#include <utility>

#include "animation/animation_steps.h"
#include "animation/serial_texts.h"
#include "animation/worker_pool.h"
#include "document/numbers.h"
#include "engine/evaluate.h"
#include "view/sample_source.h"

namespace zw {

namespace {

std::string FormatBytesAsMegabytes(std::uint64_t bytes) {
  return std::to_string((bytes + (1u << 20) - 1) >> 20);
}

int UsedFills(const std::array<DifferenceFill, kDifferenceCount>& differences) {
  int used = 0;
  while (used < kDifferenceCount && differences[used].Used()) ++used;
  return used;
}

// Every used fill names the line y = 0 or a slot on both edges.
bool FillsNameSlots(const std::array<DifferenceFill, kDifferenceCount>& differences) {
  const int used = UsedFills(differences);
  return std::all_of(differences.begin(), differences.begin() + used, [](const DifferenceFill& f) {
    return f.Function1 <= kSlotCount && f.Function2 <= kSlotCount;
  });
}

std::size_t PolygonPoints(const DifferenceFill& fill, std::int32_t width) {
  const std::size_t w = static_cast<std::size_t>(width);
  return fill.Function1 != 0 && fill.Function2 != 0 ? 2 * w + 2 : w + 3;
}

// Which lane evaluates each piece of a frame: the serial one (one thread, frame order) or
// the parallel one.
struct Lanes {
  SlotFlags SerialGraph{};                         // enabled slot's entry text
  std::array<bool, kDifferenceCount> SerialFill{};  // an edge evaluates a serial term
  std::vector<bool> SerialMarker;
  bool AnySerial = false;
};

Lanes LanesOf(const CollectionScene& scene, int fills) {
  Lanes lanes;
  const SlotFlags serialTerms = SerialSlots(scene.Functions);
  for (int s = 0; s < kSlotCount; ++s) {
    const FunctionSlot& slot = scene.Functions[s];
    lanes.SerialGraph[s] = slot.Enabled && NeedsSerialEvaluation(slot.EntryText, serialTerms);
  }
  auto evaluatesSerial = [&](std::uint8_t f) {
    return f != 0 && !scene.Functions[f - 1].Enabled && serialTerms[f - 1];
  };
  for (int d = 0; d < fills; ++d) {
    const DifferenceFill& fill = scene.Differences[d];
    lanes.SerialFill[d] = evaluatesSerial(fill.Function1) || evaluatesSerial(fill.Function2);
  }
  for (const TGraphPoint& point : scene.Points)
    lanes.SerialMarker.push_back(NeedsSerialEvaluation(point.X, serialTerms) ||
                                 NeedsSerialEvaluation(point.Y, serialTerms));
  lanes.AnySerial = std::any_of(lanes.SerialGraph.begin(), lanes.SerialGraph.end(),
                                [](bool b) { return b; }) ||
                    std::any_of(lanes.SerialFill.begin(), lanes.SerialFill.end(),
                                [](bool b) { return b; }) ||
                    std::any_of(lanes.SerialMarker.begin(), lanes.SerialMarker.end(),
                                [](bool b) { return b; });
  return lanes;
}

// Frame i's constants: frame 0 is the constant table; then every step, in step order, sets
// its start value on its start tick and adds its increment on each later tick up to its end.
std::vector<ConstantTable> FrameConstantsOf(const CollectionScene& scene,
                                            const std::vector<std::int64_t>& endTicks,
                                            std::int64_t frames) {
  std::vector<ConstantTable> constants(static_cast<std::size_t>(frames));
  constants[0] = scene.Constants;
  constants[0][kConstantX] = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    ConstantTable& now = constants[static_cast<std::size_t>(i)];
    if (i > 0) now = constants[static_cast<std::size_t>(i - 1)];
    for (std::size_t s = 0; s < scene.Steps.size(); ++s) {
      const AnimationStep& step = scene.Steps[s];
      const int p = step.Parameter;
      if (step.StartFrame == i)
        now[p] = step.StartValue;
      else if (step.StartFrame < i && i <= endTicks[s])
        now[p] = constants[static_cast<std::size_t>(i - 1)][p] + Real(step.Increment);
    }
  }
  return constants;
}

// The frames under construction, in the document's frame lists; each frame is written by
// one thread only, into arrays that exist before the threads start. Evaluation reads the
// constants in full precision from Constants.
struct FrameArrays {
  FrameList<FrameGraphSet> Graphs;
  FrameList<FramePolygonSet> Differences;
  FrameList<std::vector<FramePoint>> Points;
  std::vector<ConstantTable> Constants;
};

// Computes the pieces of frames; one per thread, with its own scratch and EdgeUndefined.
class FrameWorker {
 public:
  FrameWorker(const CollectionScene& scene, const EvalEnvironment& env, const Lanes& lanes,
              const std::vector<Real>& xs, int fills, FrameArrays& frames)
      : scene_(scene), env_(env), lanes_(lanes), xs_(xs), fills_(fills), frames_(frames),
        values_(xs.size()), undefined_(new bool[xs.size()]), rows_(xs.size()),
        rowUndefined_(xs.size()), edgeUndefined_(xs.size()) {}

  void Graphs(std::size_t i, bool serialLane) {
    for (int s = 0; s < kSlotCount; ++s) {
      const FunctionSlot& slot = scene_.Functions[s];
      if (!slot.Enabled || lanes_.SerialGraph[s] != serialLane) continue;
      EvaluateRow(slot.EntryText, frames_.Constants[i]);
      const std::int64_t h = scene_.Surface.Height;
      GraphColumns columns;
      columns.reserve(xs_.size());
      for (std::size_t k = 0; k < xs_.size(); ++k) {
        GraphColumn& column = columns.emplace_back();
        const std::optional<std::int64_t> row = RowOf(k);
        if (!row) {
          column.Undefined = 1;
          continue;
        }
        std::int64_t y = *row;
        if (y < 0) y = -1 - slot.Width;
        else if (y > h) y = h + slot.Width;
        column.Y = static_cast<std::int32_t>(y);
      }
      frames_.Graphs[i].Set(static_cast<std::size_t>(s), std::move(columns));
    }
  }

  void FillsAndMarkers(std::size_t i, bool serialLane) {
    for (int d = 0; d < fills_; ++d)
      if (lanes_.SerialFill[d] == serialLane) Fill(i, d);
    for (std::size_t m = 0; m < scene_.Points.size(); ++m)
      if (lanes_.SerialMarker[m] == serialLane) Marker(i, m);
  }

 private:
  // values_/undefined_ for text at every column x (a library function that throws fails
  // its call inside the engine; running out of memory ends the collection).
  void EvaluateRow(const std::string& text, const ConstantTable& constants) {
    EvaluateBulkWithinCallBound(env_, text, constants, xs_.data(), xs_.size(), 0,
                                kNoFamilyValue, values_.data(), undefined_.get());
  }

  // Row of the value at column k; nullopt when undefined or beyond 64 bits.
  std::optional<std::int64_t> RowOf(std::size_t k) const {
    if (undefined_[k]) return std::nullopt;
    return RoundToInt64(static_cast<Real>(scene_.View.Midpoint.Y) - values_[k] * scene_.View.yScale);
  }

  // rows_/rowUndefined_: the edge along fill function f (1..26) in frame i, from the slot's
  // samples when it is drawn, else from its term with rows clamped to -1..H.
  void EdgeRows(std::size_t i, std::uint8_t f) {
    const int slot = f - 1;
    if (scene_.Functions[slot].Enabled) {
      const GraphColumns& samples = std::as_const(frames_.Graphs[i])[slot];
      for (std::size_t k = 0; k < rows_.size(); ++k) {
        rowUndefined_[k] = samples[k].Undefined != 0;
        rows_[k] = samples[k].Y;
      }
      return;
    }
    EvaluateRow(scene_.Functions[slot].Term, frames_.Constants[i]);
    const std::int64_t h = scene_.Surface.Height;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
      const std::optional<std::int64_t> row = RowOf(k);
      rowUndefined_[k] = !row;
      if (row) rows_[k] = static_cast<std::int32_t>(std::clamp<std::int64_t>(*row, -1, h));
    }
  }

  // The closed polygon between the two edges; wherever either is undefined both edges run
  // through the line y = 0, so the fill is interrupted there.
  void Fill(std::size_t i, int d) {
    const DifferenceFill& fill = scene_.Differences[d];
    const std::int32_t w = scene_.Surface.Width;
    const std::int32_t m = scene_.View.Midpoint.Y;
    PixelPolygon& p = frames_.Differences[i][d];
    p.resize(PolygonPoints(fill, w));
    const std::size_t n = p.size() - 1;
    std::fill(edgeUndefined_.begin(), edgeUndefined_.end(), false);
    if (fill.Function1 == 0) {
      p[0] = {0, m};
      p[1] = {w, m};
    } else {
      EdgeRows(i, fill.Function1);
      for (std::size_t k = 0; k < rows_.size(); ++k) {
        const std::int32_t x = static_cast<std::int32_t>(k);
        edgeUndefined_[k] = rowUndefined_[k];
        p[k] = {x, rowUndefined_[k] ? m : rows_[k]};
      }
    }
    if (fill.Function2 == 0) {
      p[n - 1] = {w, m};
      p[n] = {0, m};
    } else {
      EdgeRows(i, fill.Function2);
      for (std::size_t k = 0; k < rows_.size(); ++k) {
        const std::int32_t x = static_cast<std::int32_t>(k);
        if (rowUndefined_[k] || edgeUndefined_[k]) {
          p[n - k] = {x, m};
          if (!edgeUndefined_[k] && fill.Function1 != 0) p[k] = p[n - k];
        } else {
          p[n - k] = {x, rows_[k]};
        }
      }
    }
    // Between y = 0 and y = 0 nothing is filled: the points between the two ends stay on
    // that line instead of at the corner (0, 0).
    if (fill.Function1 == 0 && fill.Function2 == 0)
      std::fill(p.begin() + 2, p.begin() + static_cast<std::ptrdiff_t>(n - 1), p[1]);
  }

  void Marker(std::size_t i, std::size_t m) {
    const TGraphPoint& point = scene_.Points[m];
    std::vector<FramePoint>& frame = frames_.Points[i];
    if (frame.empty()) frame.resize(scene_.Points.size());  // the frame's first marker
    FramePoint& out = frame[m];
    const ViewSettings& view = scene_.View;
    out.Hidden = 1;
    const std::optional<Real> x = EvaluateOrNone(env_, point.X, frames_.Constants[i], 0);
    if (!x) return;
    const std::optional<std::int64_t> column =
        RoundToInt64(*x * view.xScale + static_cast<Real>(view.Midpoint.X));
    if (!column || *column < 0 || *column > scene_.Surface.Width) return;
    out.X = static_cast<std::int32_t>(*column);
    const std::optional<Real> y = EvaluateOrNone(env_, point.Y, frames_.Constants[i], 0);
    if (!y) return;
    const std::optional<std::int64_t> row =
        RoundToInt64(static_cast<Real>(view.Midpoint.Y) - *y * view.yScale);
    if (!row || *row < 0 || *row > scene_.Surface.Height) return;
    out.Y = static_cast<std::int32_t>(*row);
    out.Hidden = 0;
  }

  const CollectionScene& scene_;
  const EvalEnvironment& env_;
  const Lanes& lanes_;
  const std::vector<Real>& xs_;
  const int fills_;
  FrameArrays& frames_;
  std::vector<Real> values_;
  std::unique_ptr<bool[]> undefined_;
  std::vector<std::int32_t> rows_;
  std::vector<bool> rowUndefined_;
  std::vector<bool> edgeUndefined_;  // per column: the first edge is undefined there
};

// Runs work(i) for i = 0..frames-1 on `threads` threads (the caller's among them, the others
// from the pool), taking frames from a shared counter; stops before the next frame once a
// cancel is requested.
template <typename Work>
void ForEachFrame(std::int64_t frames, int threads, CollectionProgress& progress,
                  const std::function<void()>& passDone, const Work& work) {
  std::atomic<std::int64_t> next{0};
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  auto run = [&](int worker) {
    try {
      for (;;) {
        if (progress.CancelRequested.load() || failed.load()) return;
        const std::int64_t i = next.fetch_add(1);
        if (i >= frames) return;
        work(worker, static_cast<std::size_t>(i));
        progress.UnitsDone.fetch_add(1);
        if (passDone) passDone();
      }
    } catch (...) {
      // Only the first failure is kept; the others stop at the next frame.
      if (!failed.exchange(true)) failure = std::current_exception();
    }
  };
  WorkerPool::Shared().Run(threads, run);
  if (failure) std::rethrow_exception(failure);
}

// The frame lists, each frame still empty: the workers build a frame's arrays where they
// compute it, in parallel, and write each element once.
void SizeFrames(const CollectionPlan& plan, FrameArrays& frames) {
  const std::size_t count = static_cast<std::size_t>(plan.Frames);
  frames.Graphs.resize(count);
  frames.Differences.resize(count);
  frames.Points.resize(count);
}

std::optional<std::vector<std::int64_t>> EndTicksOf(const std::vector<AnimationStep>& steps) {
  std::vector<std::int64_t> ticks;
  for (const AnimationStep& step : steps) {
    const std::optional<std::int64_t> tick = EndTick(step);
    if (!tick) return std::nullopt;
    ticks.push_back(*tick);
  }
  return ticks;
}

}  // namespace

CollectionScene SceneOf(const ProjectDocument& doc, const TAnimation& animation,
                        SurfaceSize surface) {
  CollectionScene scene;
  scene.Functions = doc.Functions;
  scene.Constants = doc.Constants;
  scene.Differences = doc.Differences;
  scene.Points = doc.Points;
  scene.View = doc.View;
  scene.Surface = {std::max(surface.Width, 0), std::max(surface.Height, 0)};
  scene.Steps = animation.Steps;
  return scene;
}

std::uint64_t CollectionMemoryLimit() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::uint64_t{1} << 30;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 4;
}

std::string LargeCollectionText(const CollectionPlan& plan) {
  return "Die " + std::to_string(plan.Frames) + " Bilder der Animation würden etwa " +
         FormatBytesAsMegabytes(plan.HeldBytes) + " MB Speicher belegen, mehr als " +
         FormatBytesAsMegabytes(kLargeCollectionBytes) + " MB.";
}

std::optional<CollectionPlan> PlanCollection(const CollectionScene& scene,
                                             std::uint64_t memoryLimit, std::string& refusal) {
  const std::string tooMany = "Die Animation umfasst mehr als " +
                              std::to_string(kMaxCollectedFrames) +
                              " Bilder; so viele können nicht gesammelt werden. Verkürzen Sie "
                              "die Animation oder vergrößern Sie die Schrittweiten.";
  // A scene built from a hostile file or by a caller that checked nothing: steps that
  // would index before frame 0, outside the constants or never move are refused here.
  if (!std::all_of(scene.Steps.begin(), scene.Steps.end(), ValidAnimationStep)) {
    refusal = "Die Animation enthält einen ungültigen Schritt (Startzeit vor 0, kein Parameter "
              "a bis z außer x, Schrittweite 0 oder keine Zahl) und kann nicht gesammelt "
              "werden. Ändern Sie den Schritt im Animationseditor.";
    return std::nullopt;
  }
  if (scene.Surface.Width < 0 || scene.Surface.Height < 0 || !FillsNameSlots(scene.Differences)) {
    refusal = "Die Zeichenfläche oder eine Funktionsdifferenz der Animation ist ungültig; die "
              "Bilder können nicht gesammelt werden.";
    return std::nullopt;
  }
  const std::optional<std::vector<std::int64_t>> ticks = EndTicksOf(scene.Steps);
  if (!ticks) {
    refusal = tooMany;
    return std::nullopt;
  }
  std::int64_t last = 0;
  for (std::int64_t tick : *ticks) last = std::max(last, tick);
  if (last >= kMaxCollectedFrames) {
    refusal = tooMany;
    return std::nullopt;
  }
  CollectionPlan plan;
  plan.Frames = last + 1;
  for (const FunctionSlot& slot : scene.Functions) plan.EnabledSlots += slot.Enabled ? 1 : 0;
  plan.Fills = UsedFills(scene.Differences);
  plan.Markers = static_cast<std::int32_t>(scene.Points.size());
  const std::uint64_t w = static_cast<std::uint64_t>(std::max(scene.Surface.Width, 0));
  const std::uint64_t f = static_cast<std::uint64_t>(plan.Frames);
  const std::uint64_t perFrame = 8 * (w + 1) * plan.EnabledSlots +
                                 8 * (2 * w + 2) * plan.Fills + 9 * plan.Markers + 260;
  plan.FormulaBytes = f * perFrame;
  // A frame list entry of each kind, one array entry per stored array, and the arrays.
  constexpr std::uint64_t kArrayEntry = sizeof(std::pair<std::uint8_t, GraphColumns>);
  std::uint64_t held = sizeof(FrameGraphSet) + sizeof(FramePolygonSet) +
                       sizeof(std::vector<FramePoint>) + sizeof(FrameConstantTable) +
                       (kArrayEntry + sizeof(GraphColumn) * (w + 1)) * plan.EnabledSlots +
                       sizeof(FramePoint) * plan.Markers;
  for (int d = 0; d < plan.Fills; ++d)
    held += kArrayEntry + sizeof(PixelPolygon::value_type) *
                              PolygonPoints(scene.Differences[d], scene.Surface.Width);
  plan.HeldBytes = f * held;
  if (plan.HeldBytes > memoryLimit) {
    refusal = "Die Bilder der Animation würden etwa " + FormatBytesAsMegabytes(plan.HeldBytes) +
              " MB Speicher belegen, mehr als ein Viertel des Arbeitsspeichers (" +
              FormatBytesAsMegabytes(memoryLimit) +
              " MB). Verkürzen Sie die Animation oder verkleinern Sie das Fenster.";
    return std::nullopt;
  }
  return plan;
}

std::int64_t CollectionProgress::CurrentStep() const {
  const std::int64_t frames = Frames.load();
  const std::int64_t total = std::max<std::int64_t>(UnitsTotal.load(), 1);
  const std::int64_t done = std::min(UnitsDone.load(), total);
  return std::min(frames, done * frames / total + 1);
}

CollectionOutcome CollectFrames(const CollectionScene& scene, const FunctionLibraries* libraries,
                                TAnimation& out, CollectionProgress& progress,
                                const CollectionOptions& options) {
  CollectionOutcome outcome;
  const std::uint64_t limit =
      options.MemoryLimit != 0 ? options.MemoryLimit : CollectionMemoryLimit();
  const std::optional<CollectionPlan> plan = PlanCollection(scene, limit, outcome.Refusal);
  if (!plan) return outcome;
  const std::optional<std::vector<std::int64_t>> endTicks = EndTicksOf(scene.Steps);

  const Lanes lanes = LanesOf(scene, plan->Fills);
  FrameArrays frames;
  frames.Constants = FrameConstantsOf(scene, *endTicks, plan->Frames);
  SizeFrames(*plan, frames);
  std::vector<Real> xs(static_cast<std::size_t>(scene.Surface.Width) + 1);
  for (std::size_t k = 0; k < xs.size(); ++k)
    xs[k] = PixelToWorldX(scene.View, static_cast<Real>(k));

  const EvalEnvironment env{&scene.Functions, libraries};
  int threads = options.Threads > 0 ? options.Threads : UsableCpuCount();
  threads = static_cast<int>(std::clamp<std::int64_t>(threads, 1, plan->Frames));
  std::vector<std::unique_ptr<FrameWorker>> workers;
  for (int t = 0; t < threads; ++t)
    workers.push_back(std::make_unique<FrameWorker>(scene, env, lanes, xs, plan->Fills, frames));

  // Serial graphs first (other pieces of a frame may bound fills with them), then the
  // independent pieces on all threads, then the serial fills and markers.
  progress.Frames = plan->Frames;
  progress.UnitsDone = 0;
  progress.UnitsTotal = plan->Frames * (lanes.AnySerial ? 3 : 1);
  if (lanes.AnySerial)
    ForEachFrame(plan->Frames, 1, progress, options.FramePassDone,
                 [&](int w, std::size_t i) { workers[w]->Graphs(i, true); });
  ForEachFrame(plan->Frames, threads, progress, options.FramePassDone, [&](int w, std::size_t i) {
    workers[w]->Graphs(i, false);
    workers[w]->FillsAndMarkers(i, false);
  });
  if (lanes.AnySerial)
    ForEachFrame(plan->Frames, 1, progress, options.FramePassDone,
                 [&](int w, std::size_t i) { workers[w]->FillsAndMarkers(i, true); });
  if (progress.CancelRequested.load()) {
    outcome.Result = CollectionResult::Cancelled;
    return outcome;
  }
  out.FrameGraphs = std::move(frames.Graphs);
  out.FrameDifferences = std::move(frames.Differences);
  out.FramePoints = std::move(frames.Points);
  MoveFrames(std::move(frames.Constants), out.FrameConstants);
  outcome.Result = CollectionResult::Completed;
  return outcome;
}

void AdoptCollectedFrames(ProjectDocument& doc, std::size_t index, TAnimation&& collected) {
  TAnimation& animation = doc.Animations.at(index);
  animation.FrameGraphs = std::move(collected.FrameGraphs);
  animation.FrameDifferences = std::move(collected.FrameDifferences);
  animation.FramePoints = std::move(collected.FramePoints);
  animation.FrameConstants = std::move(collected.FrameConstants);
  doc.FramesCollected = true;
  doc.Report({ChangeKind::FramesCollected});
}

CollectionOutcome CollectAnimation(ProjectDocument& doc, std::size_t index, SurfaceSize surface,
                                   const FunctionLibraries* libraries,
                                   CollectionProgress& progress,
                                   const CollectionOptions& options) {
  const CollectionScene scene = SceneOf(doc, doc.Animations.at(index), surface);
  TAnimation collected;
  CollectionOutcome outcome = CollectFrames(scene, libraries, collected, progress, options);
  if (outcome.Result == CollectionResult::Completed)
    AdoptCollectedFrames(doc, index, std::move(collected));
  else if (outcome.Result == CollectionResult::Cancelled)
    ProjectDocument::DiscardFrames(doc.Animations[index]);
  return outcome;
}

}  // namespace zw
