#include "document/project_document.h"

namespace zw {

const std::array<Color, kSlotCount> kBuiltinSlotColors = {
    0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0x008000, 0x670293, 0x008080,
    0x800000, 0x800080, 0x808000, 0x00FFFF, 0xFF00FF, 0x808080, 0x0080FF, 0xC0DCC0,
    0xF0CAA6, 0x8080FF, 0xFF0080, 0x8000FF, 0xC0C0C0, 0x6647B8, 0x44BB80, 0x998066,
    0xDF7B20, 0x00CCFF,
};

ProjectDocument::ProjectDocument() {
  for (int i = 0; i < kSlotCount; ++i) Functions[i].Color = DefaultSlotColors[i];
  ResetDifferences();
}

void ProjectDocument::MarkModified(bool dropFrames) {
  if (dropFrames) ClearAnimationBuffers();
  Modified = true;
  ++ChangeCount;
  if (dropFrames) ++FrameDropCount;
}

void ProjectDocument::Report(const DocumentChange& change) {
  if (MarksModified(change.Kind)) MarkModified(DropsFrames(change.Kind));
  Changes.Notify(change);
}

void ProjectDocument::ClearAnimationBuffers() {
  if (!FramesCollected) return;
  for (TAnimation& animation : Animations) DiscardFrames(animation);
  FramesCollected = false;
}

void ProjectDocument::DiscardFrames(TAnimation& animation) {
  animation.FrameGraphs.clear();
  animation.FrameDifferences.clear();
  animation.FramePoints.clear();
  animation.FrameConstants.clear();
}

void ProjectDocument::ResetDifferences() {
  for (int k = 0; k < kDifferenceCount; ++k) {
    Differences[k] = DifferenceFill{};
    Differences[k].Color = DefaultDifferenceColor(k);
  }
}

}  // namespace zw
