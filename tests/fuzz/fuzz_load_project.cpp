// Any byte string either loads (and then writes and reads back to the same bytes) or is
// refused with a FileError; the document is unchanged on refusal. A loaded project's first
// animation is then collected on a tiny surface for its first frames, so that step values
// the reader lets through reach the collection.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "animation/frame_collection.h"
#include "persistence/project_file.h"

namespace {

constexpr std::int64_t kFramesCollected = 8;

void CollectFirstFrames(const zw::ProjectDocument& doc) {
  if (doc.Animations.empty()) return;
  const zw::CollectionScene scene = zw::SceneOf(doc, doc.Animations.front(), {4, 3});
  zw::TAnimation out;
  zw::CollectionProgress progress;
  zw::CollectionOptions options;
  options.Threads = 1;
  options.MemoryLimit = std::uint64_t{16} << 20;
  // Cancelled after a few frames: the frames beyond add time, not reach.
  options.FramePassDone = [&] {
    if (progress.UnitsDone.load() >= kFramesCollected) progress.CancelRequested = true;
  };
  const zw::CollectionOutcome outcome = zw::CollectFrames(scene, nullptr, out, progress, options);
  if (outcome.Result == zw::CollectionResult::Refused && outcome.Refusal.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zw::ProjectDocument doc;
  const std::vector<std::uint8_t> before = zw::SaveProjectBytes(doc);
  try {
    zw::LoadProjectBytes(data, size, doc, "");
  } catch (const zw::FileError&) {
    if (zw::SaveProjectBytes(doc) != before) std::abort();
    return 0;
  }
  const std::vector<std::uint8_t> first = zw::SaveProjectBytes(doc);
  zw::ProjectDocument again;
  zw::LoadProjectBytes(first.data(), first.size(), again, "");
  if (zw::SaveProjectBytes(again) != first) std::abort();
  CollectFirstFrames(doc);
  return 0;
}
