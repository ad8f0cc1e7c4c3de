#include "analysis/background_examination.h"

#include <utility>

namespace zw {

std::uint64_t BackgroundExamination::Start(const ProjectDocument& doc,
                                           const FunctionLibraries* libraries,
                                           const SlotExamination& what, Done done) {
  Stop();
  auto copy = std::make_shared<Copy>();
  copy->Functions = doc.Functions;
  copy->Constants = doc.Constants;
  const std::uint64_t run = ++runs_;
  cancel_ = false;
  progress_ = 0;
  running_ = true;
  thread_ = std::thread([this, copy, libraries, what, run, done = std::move(done)] {
    const EvalEnvironment env{&copy->Functions, libraries};
    std::vector<MemberAnalysis> results =
        ExamineSlot(env, copy->Constants, what, &cancel_, [this](double share) { progress_ = share; });
    running_ = false;
    if (!cancel_.load() && done) done(run, std::move(results));
  });
  return run;
}

void BackgroundExamination::Stop() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
  running_ = false;
}

}  // namespace zw
