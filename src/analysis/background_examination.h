#pragma once
// Runs an examination of a slot on a thread of its own, on a copy of the terms and constants,
// so that the window stays responsive and the document may change meanwhile.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "analysis/slot_examination.h"

namespace zw {

class FunctionLibraries;

class BackgroundExamination {
 public:
  using Done = std::function<void(std::uint64_t run, std::vector<MemberAnalysis> results)>;

  BackgroundExamination() = default;
  BackgroundExamination(const BackgroundExamination&) = delete;
  BackgroundExamination& operator=(const BackgroundExamination&) = delete;
  ~BackgroundExamination() { Stop(); }

  // Stops a run under way, then starts one; done is called on the worker thread when it ends
  // uncancelled, with the number this call returns.
  std::uint64_t Start(const ProjectDocument& doc, const FunctionLibraries* libraries,
                      const SlotExamination& what, Done done);
  // Cancels the run under way and waits for its thread.
  void Stop();
  bool Running() const { return running_.load(); }
  // The share done of the current run, 0..1.
  double Progress() const { return progress_.load(); }

 private:
  struct Copy {
    std::array<FunctionSlot, kSlotCount> Functions;
    ConstantTable Constants{};
  };
  std::thread thread_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> running_{false};
  std::atomic<double> progress_{0};
  std::uint64_t runs_ = 0;
};

}  // namespace zw
