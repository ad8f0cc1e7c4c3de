#pragma once
// The one document of an open project and its three operations.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/change_hub.h"
#include "document/document_change.h"
#include "document/records.h"
#include "document/view_settings.h"

namespace zw {

// Built-in default pen colour of each slot a..z (the settings file may replace them).
extern const std::array<Color, kSlotCount> kBuiltinSlotColors;

struct ProjectDocument {
  std::array<FunctionSlot, kSlotCount> Functions;
  ConstantTable Constants{};
  ViewSettings View;
  std::vector<LineMark> HorizontalLines;
  std::vector<LineMark> VerticalLines;
  std::vector<TGraphPoint> Points;
  std::array<DifferenceFill, kDifferenceCount> Differences;
  ValueTableContents ValueTable;
  std::string ValueExpression;
  std::string FollowExpression;
  std::vector<TAnimation> Animations;
  std::vector<TComment> Comments;
  bool ConstantsPanelShown = false;
  std::string FileName;
  bool Modified = false;
  bool FramesCollected = false;
  // Every MarkModified counts here, and those that drop frames also in the second counter,
  // so that an observer (the undo history) can tell that a change happened since it looked.
  std::uint64_t ChangeCount = 0;
  std::uint64_t FrameDropCount = 0;

  // Current default slot colours (built-in table, or what the settings file gave).
  std::array<Color, kSlotCount> DefaultSlotColors = kBuiltinSlotColors;

  // Who hears of changes; a copy of the document starts without listeners.
  ChangeHub Changes;

  ProjectDocument();

  // The one way an edit is told: MarkModified by the kind's rule, then the caches and the
  // windows that show that part hear of it (see document/change_hub.h).
  void Report(const DocumentChange& change);

  // Sets Modified; with dropFrames first empties the collected animation frames.
  void MarkModified(bool dropFrames);
  // Only while FramesCollected: empties every animation's frames and clears the flag.
  void ClearAnimationBuffers();
  // Empties the frames of one animation; FramesCollected stays as it is.
  static void DiscardFrames(TAnimation& animation);

  // All 8 difference entries unused, with the default colours of slots b..i.
  void ResetDifferences();
  // Default colour of difference entry k: the current default colour of slot k+1.
  Color DefaultDifferenceColor(int k) const { return DefaultSlotColors[k + 1]; }
};

}  // namespace zw
