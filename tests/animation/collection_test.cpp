// Frame collection: frame counts and constants, graph rows, fills, markers, bounds, cancel,
// and collected frames kept by the project file.
#include <climits>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "animation/frame_collection.h"
#include "collection_fixture.h"
#include "persistence/project_file.h"

namespace zw {
namespace {

using test::AddFill;
using test::AddMarker;
using test::Collected;
using test::MakeStep;
using test::SetSlot;
using test::SmallScene;

constexpr int A = 0, B = 1, K = 10;

TEST(FrameConstants, CountsAndValuesOfRisingSteps) {
  struct Case {
    Real increment, end;
    std::size_t frames;
    Real last;
  } cases[] = {
      {1, 40, 41, 40},               // 0 ms to 1000 ms at 25 ms
      {0.4L, 1, 3, 0.4L + 0.4L},     // end tick round(2.5) = 2
      {0.6L, 1, 3, 0.6L + 0.6L},     // end tick round(1.67) = 2, past the end value
  };
  for (const Case& c : cases) {
    CollectionScene scene = SmallScene();
    scene.Steps = {MakeStep(0, 'a', 0, c.increment, c.end)};
    const TAnimation out = Collected(scene);
    ASSERT_EQ(out.FrameCount(), c.frames);
    EXPECT_EQ(out.FrameConstants.front()[A], 0);
    EXPECT_EQ(out.FrameConstants.back()[A], c.last);
  }
}

TEST(FrameConstants, UntouchedKeptAndStepsMeetingOnOneTick) {
  CollectionScene scene = SmallScene();
  scene.Constants[B] = 7;
  scene.Constants[A] = 3;
  // a: 0..2 on ticks 0..2, kept until tick 5, where a new step starts at 10 (and also
  // where a step ending there meets it).
  scene.Steps = {MakeStep(0, 'a', 0, 1, 2), MakeStep(3, 'a', 20, 1, 22), MakeStep(5, 'a', 10, 1, 11)};
  const TAnimation out = Collected(scene);
  ASSERT_EQ(out.FrameCount(), 7u);
  const Real expected[] = {0, 1, 2, 20, 21, 10, 11};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(out.FrameConstants[i][A], expected[i]) << i;
    EXPECT_EQ(out.FrameConstants[i][B], 7) << i;
  }
}

TEST(FrameGraphs, RowsClampedUndefinedAndFamiliesAsOneGraph) {
  CollectionScene scene = SmallScene();
  scene.Steps = {MakeStep(0, 'a', -10, 10, 10)};  // A = -10, 0, 10
  SetSlot(scene, 'a', "A", true, 2);
  SetSlot(scene, 'b', "1/x", true);
  SetSlot(scene, 'c', "x", false);
  SetSlot(scene, 'd', "k", true);
  scene.Functions[3].Family = {true, 'k', 0, 5, 1};
  scene.Constants[K] = 2;
  const TAnimation out = Collected(scene);
  ASSERT_EQ(out.FrameCount(), 3u);
  const std::int32_t rowsOfA[] = {10 + 2, 5, -1 - 2};  // below H, inside, above 0
  for (std::size_t f = 0; f < 3; ++f) {
    const GraphColumns& a = out.FrameGraphs[f][0];
    ASSERT_EQ(a.size(), 21u);
    EXPECT_EQ(a[0].Y, rowsOfA[f]);
    EXPECT_FALSE(a[0].Undefined);
    EXPECT_TRUE(out.FrameGraphs[f][2].empty());  // not enabled
    EXPECT_EQ(out.FrameGraphs[f][3][7].Y, 3);     // k read as the constant K = 2
  }
  // 5 - 1/x: x = 0 at column 10 is undefined; x = 1 at column 11 gives row 4.
  const GraphColumns& b = out.FrameGraphs[0][1];
  EXPECT_TRUE(b[10].Undefined);
  EXPECT_EQ(b[10].Y, 0);
  EXPECT_FALSE(b[11].Undefined);
  EXPECT_EQ(b[11].Y, 4);
}

TEST(FrameFills, EdgesFromSamplesOrTermsAndInterruptedWhereUndefined) {
  CollectionScene scene = SmallScene();
  scene.Steps = {MakeStep(0, 'a', 0, 1, 0)};
  SetSlot(scene, 'a', "-20", true, 3);   // drawn: its clamped row H + w = 13
  SetSlot(scene, 'b', "1/x", true);
  SetSlot(scene, 'c', "20", false);      // not drawn: clamped to -1
  AddFill(scene, 1, 3);
  AddFill(scene, 3, 0);
  AddFill(scene, 1, 2);
  AddFill(scene, 0, 0);
  const TAnimation out = Collected(scene);
  ASSERT_EQ(out.FrameCount(), 1u);
  const auto& polygons = out.FrameDifferences[0];
  // a to c: 2W + 2 points, the second edge from right to left.
  ASSERT_EQ(polygons[0].size(), 42u);
  EXPECT_EQ(polygons[0][0], (std::array<std::int32_t, 2>{0, 13}));
  EXPECT_EQ(polygons[0][41], (std::array<std::int32_t, 2>{0, -1}));
  EXPECT_EQ(polygons[0][21], (std::array<std::int32_t, 2>{20, -1}));
  // c to y = 0: W + 3 points ending on the axis row.
  ASSERT_EQ(polygons[1].size(), 23u);
  EXPECT_EQ(polygons[1][20], (std::array<std::int32_t, 2>{20, -1}));
  EXPECT_EQ(polygons[1][21], (std::array<std::int32_t, 2>{20, 5}));
  EXPECT_EQ(polygons[1][22], (std::array<std::int32_t, 2>{0, 5}));
  // a to b: where b is undefined (column 10) both edges pass through y = 0.
  EXPECT_EQ(polygons[2][10], (std::array<std::int32_t, 2>{10, 5}));
  EXPECT_EQ(polygons[2][41 - 10], (std::array<std::int32_t, 2>{10, 5}));
  EXPECT_EQ(polygons[2][9], (std::array<std::int32_t, 2>{9, 13}));
  // y = 0 to y = 0 encloses nothing: every point lies on the axis row.
  for (const auto& point : polygons[3]) EXPECT_EQ(point[1], 5);
  EXPECT_TRUE(polygons[4].empty());  // unused entries hold nothing
}

TEST(FrameMarkers, HiddenOutsideTheAreaInThatFrameOnly) {
  CollectionScene scene = SmallScene();
  scene.Steps = {MakeStep(0, 'a', 0, 6, 12)};  // x = 0, 6, 12: column 10, 16, 22 > W
  AddMarker(scene, "A", "1");
  AddMarker(scene, "0", "1/0");
  AddMarker(scene, "0", "-A");   // row 5, 11 > H, ...
  const TAnimation out = Collected(scene);
  ASSERT_EQ(out.FrameCount(), 3u);
  EXPECT_FALSE(out.FramePoints[0][0].Hidden);
  EXPECT_EQ(std::int32_t{out.FramePoints[0][0].X}, 10);
  EXPECT_EQ(std::int32_t{out.FramePoints[0][0].Y}, 4);
  EXPECT_FALSE(out.FramePoints[1][0].Hidden);
  EXPECT_EQ(std::int32_t{out.FramePoints[1][0].X}, 16);
  EXPECT_TRUE(out.FramePoints[2][0].Hidden);
  for (std::size_t f = 0; f < 3; ++f) EXPECT_TRUE(out.FramePoints[f][1].Hidden);
  EXPECT_FALSE(out.FramePoints[0][2].Hidden);
  EXPECT_TRUE(out.FramePoints[1][2].Hidden);
}

TEST(CollectionBounds, TooManyFramesOrTooMuchMemoryIsRefusedUntouched) {
  CollectionScene scene = SmallScene();
  SetSlot(scene, 'a', "x", true);
  TAnimation out;
  out.FrameConstants.resize(2);  // whatever it held stays
  CollectionProgress progress;

  scene.Steps = {MakeStep(0, 'a', 0, 1, 100000)};  // 100001 frames
  CollectionOutcome outcome = CollectFrames(scene, nullptr, out, progress);
  EXPECT_EQ(outcome.Result, CollectionResult::Refused);
  EXPECT_NE(outcome.Refusal.find("100000"), std::string::npos);
  scene.Steps = {MakeStep(0, 'a', 0, 1e-30L, 1)};  // beyond 64 bits
  EXPECT_EQ(CollectFrames(scene, nullptr, out, progress).Result, CollectionResult::Refused);

  scene.Steps = {MakeStep(0, 'a', 0, 1, 99)};
  CollectionOptions options;
  options.MemoryLimit = 1000;
  outcome = CollectFrames(scene, nullptr, out, progress, options);
  EXPECT_EQ(outcome.Result, CollectionResult::Refused);
  EXPECT_NE(outcome.Refusal.find("Viertel des Arbeitsspeichers"), std::string::npos);
  EXPECT_EQ(out.FrameConstants.size(), 2u);

  std::string refusal;
  const std::optional<CollectionPlan> plan = PlanCollection(scene, ~std::uint64_t{0}, refusal);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->Frames, 100);
  EXPECT_EQ(plan->FormulaBytes, 100u * (8 * 21 + 260));
}

// Scenes no editor produces: before the fix a start tick of -1 read the constants of frame
// -1 and crashed.
TEST(CollectionBounds, StepsAndFillsItCannotHandleAreRefused) {
  const std::pair<const char*, std::function<void(CollectionScene&)>> cases[] = {
      {"start tick -1", [](CollectionScene& s) { s.Steps = {MakeStep(-1, 'a', 0, 1, 3)}; }},
      {"start tick far below 0",
       [](CollectionScene& s) { s.Steps = {MakeStep(INT32_MIN, 'a', 0, 1, 3)}; }},
      {"increment 0", [](CollectionScene& s) { s.Steps = {MakeStep(0, 'a', 0, 0, 3)}; }},
      {"increment NaN",
       [](CollectionScene& s) { s.Steps = {MakeStep(0, 'a', 0, std::nanl(""), 3)}; }},
      {"parameter x", [](CollectionScene& s) { s.Steps = {MakeStep(0, 'x', 0, 1, 3)}; }},
      {"parameter 26", [](CollectionScene& s) { s.Steps = {MakeStep(0, 'a' + 26, 0, 1, 3)}; }},
      {"fill of slot 27", [](CollectionScene& s) { AddFill(s, 1, 27); }},
      {"negative surface", [](CollectionScene& s) { s.Surface = {-5, 10}; }},
  };
  for (const auto& [what, mutate] : cases) {
    CollectionScene scene = SmallScene();
    SetSlot(scene, 'a', "A*x", true);
    scene.Steps = {MakeStep(0, 'a', 0, 1, 3)};
    mutate(scene);
    TAnimation out;
    CollectionProgress progress;
    const CollectionOutcome outcome = CollectFrames(scene, nullptr, out, progress);
    EXPECT_EQ(outcome.Result, CollectionResult::Refused) << what;
    EXPECT_NE(outcome.Refusal.find("ungültig"), std::string::npos) << what << outcome.Refusal;
    EXPECT_EQ(out.FrameCount(), 0u) << what;
  }
}

ProjectDocument AnimatedDocument() {
  ProjectDocument doc;
  doc.Functions[0].Term = doc.Functions[0].EntryText = "A*x";
  doc.Functions[0].Enabled = true;
  doc.Differences[0].Function1 = 1;
  doc.Differences[0].Function2 = 0;
  doc.Differences[0].BrushStyle = 2;
  doc.Points.push_back(TGraphPoint{"A", "A"});
  TAnimation animation;
  animation.Name = "Welle";
  animation.Steps = {MakeStep(0, 'a', 0, 0.05L, 5)};  // 101 frames
  doc.Animations.push_back(animation);
  return doc;
}

TEST(CollectAnimation, CancelDuringFrame10LeavesNoFrames) {
  ProjectDocument doc = AnimatedDocument();
  CollectionProgress progress;
  CollectionOptions options;
  options.Threads = 1;
  options.FramePassDone = [&] {
    if (progress.UnitsDone.load() == 10) progress.CancelRequested = true;
  };
  const CollectionOutcome outcome =
      CollectAnimation(doc, 0, {200, 100}, nullptr, progress, options);
  EXPECT_EQ(outcome.Result, CollectionResult::Cancelled);
  EXPECT_EQ(progress.UnitsDone.load(), 10);  // no frame started after the cancel
  EXPECT_EQ(doc.Animations[0].FrameCount(), 0u);
  EXPECT_TRUE(doc.Animations[0].FrameGraphs.empty());
  EXPECT_FALSE(doc.FramesCollected);
  EXPECT_FALSE(doc.Modified);
}

TEST(CollectAnimation, CompletedFramesAreSavedAndLoadedByteForByte) {
  ProjectDocument doc = AnimatedDocument();
  CollectionProgress progress;
  ASSERT_EQ(CollectAnimation(doc, 0, {200, 100}, nullptr, progress).Result,
            CollectionResult::Completed);
  EXPECT_TRUE(doc.FramesCollected);
  EXPECT_TRUE(doc.Modified);
  const TAnimation& a = doc.Animations[0];
  ASSERT_EQ(a.FrameCount(), 101u);
  EXPECT_EQ(a.FrameGraphs.size(), 101u);
  EXPECT_EQ(a.FrameGraphs[100][0].size(), 201u);
  EXPECT_EQ(a.FrameDifferences[100][0].size(), 203u);
  EXPECT_EQ(progress.CurrentStep(), 101);

  const std::vector<std::uint8_t> saved = SaveProjectBytes(doc);
  ProjectDocument loaded;
  LoadProjectBytes(saved.data(), saved.size(), loaded, "");
  EXPECT_TRUE(loaded.FramesCollected);
  EXPECT_EQ(SaveProjectBytes(loaded), saved);
  ASSERT_EQ(loaded.Animations[0].FrameCount(), 101u);
  EXPECT_EQ(loaded.Animations[0].FrameGraphs[57][0][33].Y, a.FrameGraphs[57][0][33].Y);
}

}  // namespace
}  // namespace zw
