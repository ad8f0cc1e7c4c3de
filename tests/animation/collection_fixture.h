#pragma once
// A small scene for frame collection tests: a 20 x 10 surface, origin at (10, 5), one pixel
// per unit, and helpers to add steps, slots, fills and markers.
#include <string>

#include "animation/frame_collection.h"
#include "engine/function_libraries.h"

namespace zw::test {

inline AnimationStep MakeStep(std::int32_t startFrame, char letter, Real start, Real increment,
                              Real end) {
  AnimationStep s;
  s.StartFrame = startFrame;
  s.Parameter = static_cast<std::uint8_t>(letter - 'a');
  s.StartValue = start;
  s.Increment = increment;
  s.EndValue = end;
  return s;
}

inline CollectionScene SmallScene() {
  CollectionScene scene;
  scene.View.Midpoint = {10, 5};
  scene.View.xScale = 1;
  scene.View.yScale = 1;
  scene.Surface = {20, 10};
  return scene;
}

inline void SetSlot(CollectionScene& scene, char slot, const std::string& term, bool enabled,
                    std::int32_t width = 1) {
  FunctionSlot& s = scene.Functions[slot - 'a'];
  s.Term = s.EntryText = term;
  s.Enabled = enabled;
  s.Width = width;
}

inline void AddFill(CollectionScene& scene, int function1, int function2) {
  for (DifferenceFill& fill : scene.Differences) {
    if (fill.Used()) continue;
    fill.Function1 = static_cast<std::uint8_t>(function1);
    fill.Function2 = static_cast<std::uint8_t>(function2);
    fill.BrushStyle = 0;
    return;
  }
}

inline void AddMarker(CollectionScene& scene, const std::string& x, const std::string& y) {
  TGraphPoint p;
  p.X = x;
  p.Y = y;
  scene.Points.push_back(p);
}

// Functions.so and the example MyFunctions.so of this build, loaded once.
inline const FunctionLibraries* TestLibraries() {
  static FunctionLibraries* libraries = [] {
    auto* l = new FunctionLibraries;
    l->Load(LibraryKind::Builtin, ZW_BUILTIN_LIBRARY);
    l->Load(LibraryKind::User, ZW_EXAMPLE_LIBRARY);
    return l;
  }();
  return libraries;
}

// Collects with the given thread count and the test libraries; empty unless completed.
inline TAnimation Collected(const CollectionScene& scene, int threads = 1) {
  TAnimation out;
  CollectionProgress progress;
  CollectionOptions options;
  options.Threads = threads;
  const CollectionOutcome outcome =
      CollectFrames(scene, TestLibraries(), out, progress, options);
  if (outcome.Result != CollectionResult::Completed) out.FrameConstants.clear();
  return out;
}

}  // namespace zw::test
