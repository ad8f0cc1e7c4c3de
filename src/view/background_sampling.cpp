#include "view/background_sampling.h"

#include <utility>

#include "engine/function_libraries.h"

namespace zw {

SampleInputs SampleInputsOf(const ProjectDocument& doc, const FunctionLibraries* libraries,
                            std::size_t columns) {
  SampleInputs in;
  for (int s = 0; s < kSlotCount; ++s) {
    in.Terms[s] = doc.Functions[s].Term;
    in.Families[s] = doc.Functions[s].Family;
  }
  in.Constants = doc.Constants;
  in.MidpointX = doc.View.Midpoint.X;
  in.xScale = doc.View.xScale;
  in.Columns = columns;
  in.LibraryGeneration = libraries != nullptr ? libraries->Generation() : 0;
  return in;
}

bool SameSampleInputs(const SampleInputs& a, const SampleInputs& b) {
  for (int s = 0; s < kSlotCount; ++s)
    if (a.Terms[s] != b.Terms[s] || a.Families[s] != b.Families[s]) return false;
  for (int k = 0; k < kConstantCount; ++k)
    if (!SameReal(a.Constants[k], b.Constants[k])) return false;
  return a.MidpointX == b.MidpointX && SameReal(a.xScale, b.xScale) && a.Columns == b.Columns &&
         a.LibraryGeneration == b.LibraryGeneration;
}

BackgroundSampling::BackgroundSampling(const ProjectDocument& doc,
                                       const FunctionLibraries* libraries,
                                       const CacheSet& caches, const RenderRequest& request,
                                       std::function<void(BackgroundSampling&)> finished)
    : libraries_(libraries), caches_(caches), request_(request),
      inputs_(SampleInputsOf(doc, libraries, caches.Length())), finished_(std::move(finished)) {
  doc_.Functions = doc.Functions;
  doc_.Constants = doc.Constants;
  doc_.View = doc.View;
  doc_.HorizontalLines = doc.HorizontalLines;
  doc_.VerticalLines = doc.VerticalLines;
  doc_.Points = doc.Points;
  doc_.Differences = doc.Differences;
  control_.Stop = [this] { return stop_.load(std::memory_order_relaxed); };
  thread_ = std::thread([this] { Run(); });
}

BackgroundSampling::~BackgroundSampling() {
  Stop();
  if (thread_.joinable()) thread_.join();
}

double BackgroundSampling::Progress() const {
  const std::int64_t total = control_.GraphsTotal.load();
  if (total <= 0) return 0;
  return static_cast<double>(control_.GraphsDone.load()) / static_cast<double>(total);
}

void BackgroundSampling::Run() {
  const EvalEnvironment env{&doc_.Functions, libraries_};
  bool stopped = true;
  try {
    stopped = !TakePictureSamples(request_, doc_, env, caches_, nullptr, &control_);
  } catch (...) {
    // Out of memory: nothing is taken over; the window's own redraw reports it.
  }
  stopped_ = stopped;
  ended_ = true;
  if (finished_) finished_(*this);
}

}  // namespace zw
