#include "document/change_hub.h"

#include <algorithm>

namespace zw {

struct ChangeSubscription::Shared {
  // Kept in stage order; a new listener goes after those of its stage.
  std::vector<std::pair<std::uint64_t, ChangeListener>> Listeners;
  std::uint64_t NextId = 1;
};

ChangeSubscription& ChangeSubscription::operator=(ChangeSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    shared_ = std::move(other.shared_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void ChangeSubscription::Reset() {
  if (std::shared_ptr<Shared> shared = shared_.lock())
    std::erase_if(shared->Listeners, [this](const auto& entry) { return entry.first == id_; });
  shared_.reset();
  id_ = 0;
}

ChangeHub::ChangeHub() : shared_(std::make_shared<Shared>()) {}

ChangeSubscription ChangeHub::Subscribe(ChangeListener listener) {
  const std::uint64_t id = shared_->NextId++;
  auto& list = shared_->Listeners;
  const auto at = std::upper_bound(list.begin(), list.end(), listener.Stage,
                                   [](ChangeStage stage, const auto& entry) {
                                     return stage < entry.second.Stage;
                                   });
  list.insert(at, {id, std::move(listener)});
  return ChangeSubscription(shared_, id);
}

// Calls each listener that is still there when its turn comes; a listener may report, listen
// or stop listening while it is called.
template <typename Call>
void ChangeHub::Dispatch(Call call) {
  std::vector<std::uint64_t> ids;
  ids.reserve(shared_->Listeners.size());
  for (const auto& entry : shared_->Listeners) ids.push_back(entry.first);
  const std::shared_ptr<Shared> keep = shared_;
  for (std::uint64_t id : ids) {
    const auto it = std::find_if(keep->Listeners.begin(), keep->Listeners.end(),
                                 [id](const auto& entry) { return entry.first == id; });
    if (it == keep->Listeners.end()) continue;
    const ChangeListener listener = it->second;
    call(listener);
  }
}

void ChangeHub::Notify(const DocumentChange& change) {
  pending_.Continues = anyPending_ ? pending_.Continues && change.Continues : change.Continues;
  pending_.Kinds.Add(change.Kind);
  anyPending_ = true;
  if (ChangesPicture(change.Kind)) pictureDue_ = true;
  ++holds_;  // what the listeners report belongs to this step
  Dispatch([&change](const ChangeListener& l) {
    if (l.Changed && l.Kinds.Has(change.Kind)) l.Changed(change);
  });
  --holds_;
  CloseStep();
}

void ChangeHub::CloseStep() {
  if (holds_ > 0) return;
  ChangeStep step = anyPending_ ? pending_ : ChangeStep{};
  pending_ = ChangeStep{};
  anyPending_ = false;
  if (pictureDue_ && pictureHolds_ == 0) {
    step.PictureDue = true;
    pictureDue_ = false;
  }
  if (step.Kinds.Empty() && !step.PictureDue) return;
  ++holds_;
  Dispatch([&step](const ChangeListener& l) {
    if (l.StepClosed && (step.PictureDue || step.Kinds.Any(l.Kinds))) l.StepClosed(step);
  });
  --holds_;
  CloseStep();  // what the listeners reported at the end of the step
}

void ChangeHub::NotifySaved() {
  Dispatch([](const ChangeListener& l) {
    if (l.Saved) l.Saved();
  });
}

}  // namespace zw
