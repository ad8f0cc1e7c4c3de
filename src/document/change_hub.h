#pragma once
// The one place a change of the document travels through. ProjectDocument::Report hands each
// change here; listeners hear it in stage order (the caches first, then the windows, then the
// picture), and hear again when the user action that made it is over (the undo history
// records there, the view redraws there). Plain C++, no Qt.
//
//   doc.Report({ChangeKind::Term, slot});                     // marks, drops, tells
//   ChangeSubscription s = doc.Changes.Subscribe({.Stage = ChangeStage::Windows,
//       .Kinds = {ChangeKind::Constant}, .Changed = [&](const DocumentChange& c) { ... }});
//   { ChangeHub::Action action(doc.Changes); several Reports ... }  // one step at the end
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "document/document_change.h"

namespace zw {

enum class ChangeStage : std::uint8_t { Caches, Windows, Picture, AfterPicture };

// A user action that has ended.
struct ChangeStep {
  ChangeKinds Kinds;        // what it changed (empty when only a held picture came due)
  bool Continues = false;   // each of its changes continued the one before
  bool PictureDue = false;  // the screen's picture shows something it changed
};

struct ChangeListener {
  ChangeStage Stage = ChangeStage::Windows;
  ChangeKinds Kinds = ChangeKinds::All();                // Changed hears only these
  std::function<void(const DocumentChange&)> Changed;   // at once, for each change
  std::function<void(const ChangeStep&)> StepClosed;    // a step with these kinds, or a picture
  std::function<void()> Saved;                          // the document was saved
};

class ChangeHub;

// Ends the listening when it goes; safe to outlive the hub.
class ChangeSubscription {
 public:
  ChangeSubscription() = default;
  ChangeSubscription(ChangeSubscription&& other) noexcept { *this = std::move(other); }
  ChangeSubscription& operator=(ChangeSubscription&& other) noexcept;
  ~ChangeSubscription() { Reset(); }
  void Reset();

 private:
  friend class ChangeHub;
  struct Shared;
  ChangeSubscription(std::weak_ptr<Shared> shared, std::uint64_t id)
      : shared_(std::move(shared)), id_(id) {}
  std::weak_ptr<Shared> shared_;
  std::uint64_t id_ = 0;
};

class ChangeHub {
 public:
  ChangeHub();
  // A copy of the document (undo's states, a loaded project put in place) keeps no listeners
  // and leaves the listeners of the document it is assigned to as they are.
  ChangeHub(const ChangeHub&) : ChangeHub() {}
  ChangeHub& operator=(const ChangeHub&) { return *this; }

  [[nodiscard]] ChangeSubscription Subscribe(ChangeListener listener);

  // ProjectDocument::Report's second half: tells the listeners and, unless an action is
  // open, closes the step.
  void Notify(const DocumentChange& change);
  // The end of a user action; nothing while an Action is open.
  void CloseStep();
  void NotifySaved();
  bool ActionOpen() const { return holds_ > 0; }

  // While one lives the hub waits: a step's end (Action: the changes reported meanwhile are
  // one step, closed when it ends) or the redraw (PictureHold: a modal list dialog draws
  // once, when it closes, whatever it changed; its steps close as they come).
  template <bool Picture>
  class Hold {
   public:
    explicit Hold(ChangeHub& hub) : hub_(hub) { ++Counter(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() {
      --Counter();
      if (Picture) hub_.pictureDue_ = true;
      hub_.CloseStep();
    }

   private:
    int& Counter() { return Picture ? hub_.pictureHolds_ : hub_.holds_; }
    ChangeHub& hub_;
  };
  using Action = Hold<false>;
  using PictureHold = Hold<true>;

 private:
  using Shared = ChangeSubscription::Shared;
  template <typename Call>
  void Dispatch(Call call);

  std::shared_ptr<Shared> shared_;
  int holds_ = 0;
  int pictureHolds_ = 0;
  bool pictureDue_ = false;
  ChangeStep pending_;
  bool anyPending_ = false;
};

}  // namespace zw
