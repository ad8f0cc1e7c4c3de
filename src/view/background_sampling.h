#pragma once
// The samples of a picture taken on a thread of their own, for a redraw that would hold up
// the window too long: the thread works on a copy of what the samples depend on and on a copy
// of the screen's caches, and can be stopped at once (before the next graph or piece of
// samples). Once it has finished, the window takes its caches, if the samples still hold for
// the document, and draws from them as usual.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "document/project_document.h"
#include "view/plot_renderer.h"
#include "view/value_cache.h"

namespace zw {

class FunctionLibraries;

// What a slot's samples depend on besides the libraries: its term and family, the
// constants, the x of each column and the number of columns.
struct SampleInputs {
  std::array<std::string, kSlotCount> Terms;
  std::array<FunctionFamily, kSlotCount> Families;
  ConstantTable Constants{};
  std::int32_t MidpointX = 0;
  Real xScale = 0;
  std::size_t Columns = 0;
  std::uint64_t LibraryGeneration = 0;
};
SampleInputs SampleInputsOf(const ProjectDocument& doc, const FunctionLibraries* libraries,
                            std::size_t columns);
bool SameSampleInputs(const SampleInputs& a, const SampleInputs& b);

class BackgroundSampling {
 public:
  // Starts at once. finished runs on the sampling thread when it has ended (completed or
  // stopped); the object must outlive that.
  BackgroundSampling(const ProjectDocument& doc, const FunctionLibraries* libraries,
                     const CacheSet& caches, const RenderRequest& request,
                     std::function<void(BackgroundSampling&)> finished);
  // Stops the thread and waits for it.
  ~BackgroundSampling();
  BackgroundSampling(const BackgroundSampling&) = delete;
  BackgroundSampling& operator=(const BackgroundSampling&) = delete;

  void Stop() { stop_ = true; }
  bool Ended() const { return ended_; }
  // Ended without being stopped: the caches hold every sample the picture needs.
  bool Completed() const { return ended_ && !stopped_; }
  // Graphs (and fill edges) done of all, 0..1.
  double Progress() const;
  const SampleInputs& Inputs() const { return inputs_; }
  // The caches, once Completed; afterwards the object holds none.
  CacheSet TakeCaches() { return std::move(caches_); }

 private:
  void Run();

  ProjectDocument doc_;  // the parts a picture reads
  const FunctionLibraries* libraries_;
  CacheSet caches_;
  RenderRequest request_;
  RenderControl control_;
  SampleInputs inputs_;
  std::function<void(BackgroundSampling&)> finished_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> stopped_{false};
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace zw
