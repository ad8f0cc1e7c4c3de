#pragma once
// Frame collection: every frame of an animation computed in advance for the current view
// and surface, so that playback only draws stored pixels. The constants of all frames come
// first (one cheap serial pass); the frames are then independent and run on a small pool
// of threads, except the texts that must be evaluated serially (serial_texts.h).
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/project_document.h"
#include "view/view_geometry.h"

namespace zw {

class FunctionLibraries;

// At most this many frames are collected.
inline constexpr std::int64_t kMaxCollectedFrames = 100000;

// What a collection reads, copied from the document so that no thread touches the document
// while frames are computed.
struct CollectionScene {
  std::array<FunctionSlot, kSlotCount> Functions;  // graphs: EntryText; fills and calls: Term
  ConstantTable Constants{};
  std::array<DifferenceFill, kDifferenceCount> Differences;
  std::vector<TGraphPoint> Points;
  ViewSettings View;  // Midpoint, xScale and yScale
  SurfaceSize Surface;
  std::vector<AnimationStep> Steps;
};
CollectionScene SceneOf(const ProjectDocument& doc, const TAnimation& animation,
                        SurfaceSize surface);

// The size of a collection, known before anything is allocated.
struct CollectionPlan {
  std::int64_t Frames = 0;
  std::int32_t EnabledSlots = 0;
  std::int32_t Fills = 0;        // used entries of Differences
  std::int32_t Markers = 0;
  std::uint64_t FormulaBytes = 0;  // F x (8(W+1) per slot + 8(2W+2) per fill + 9 per marker + 260)
  std::uint64_t HeldBytes = 0;     // what the frame arrays really hold, containers included
};
// The plan, or nullopt with a German refusal when the frame count exceeds
// kMaxCollectedFrames or the frames would hold more than memoryLimit bytes.
std::optional<CollectionPlan> PlanCollection(const CollectionScene& scene,
                                             std::uint64_t memoryLimit, std::string& refusal);
// A quarter of the machine's physical memory.
std::uint64_t CollectionMemoryLimit();

// Collections whose frames would hold more than this start only when the user wants them:
// the desktop program asks first, zeichwerk-cli refuses them.
inline constexpr std::uint64_t kLargeCollectionBytes = std::uint64_t{2} << 30;
// German sentence naming the size of such a plan, for the question and the refusal.
std::string LargeCollectionText(const CollectionPlan& plan);

// Shared between the collection and whoever watches it (another thread may read and cancel).
struct CollectionProgress {
  std::atomic<bool> CancelRequested{false};
  std::atomic<std::int64_t> Frames{0};     // set once the plan is known
  std::atomic<std::int64_t> UnitsDone{0};  // frame passes finished
  std::atomic<std::int64_t> UnitsTotal{1};
  // Number shown in "Schritt %d von %d": the frame under way, 1..Frames.
  std::int64_t CurrentStep() const;
};

enum class CollectionResult { Completed, Cancelled, Refused };
struct CollectionOutcome {
  CollectionResult Result = CollectionResult::Refused;
  std::string Refusal;  // German text for Refused
};

struct CollectionOptions {
  int Threads = 0;  // 0: one per core
  std::uint64_t MemoryLimit = 0;  // 0: CollectionMemoryLimit()
  // Runs after each frame pass on the thread that did it (progress has been counted), e.g.
  // to post the progress to a window.
  std::function<void()> FramePassDone;
};

// Computes the frames of scene into out's four frame arrays. Only a completed collection
// writes them (replacing what out held); cancelled or refused, out is untouched. Cancel is
// honoured before each frame starts.
CollectionOutcome CollectFrames(const CollectionScene& scene, const FunctionLibraries* libraries,
                                TAnimation& out, CollectionProgress& progress,
                                const CollectionOptions& options = {});

// Moves completed frames into the document's animation `index`, sets FramesCollected and
// marks the document modified without dropping frames.
void AdoptCollectedFrames(ProjectDocument& doc, std::size_t index, TAnimation&& collected);

// The collection of the document's animation `index` for a surface, on the document: a
// completed one sets FramesCollected and marks the document modified without dropping
// frames; a cancelled one leaves the animation without frames.
CollectionOutcome CollectAnimation(ProjectDocument& doc, std::size_t index, SurfaceSize surface,
                                   const FunctionLibraries* libraries,
                                   CollectionProgress& progress,
                                   const CollectionOptions& options = {});

}  // namespace zw
