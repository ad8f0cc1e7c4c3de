// Frames collected on several threads equal those of one thread byte for byte; texts that
// call Ran or the user's library are recognised and still collected.
#include <gtest/gtest.h>

#include <random>

#include "animation/serial_texts.h"
#include "collection_fixture.h"
#include "persistence/project_file.h"

namespace zw {
namespace {

using test::AddFill;
using test::AddMarker;
using test::Collected;
using test::MakeStep;
using test::SetSlot;

// The frames as the project file stores them.
std::vector<std::uint8_t> FrameBytes(const CollectionScene& scene, TAnimation frames) {
  ProjectDocument doc;
  doc.Functions = scene.Functions;
  doc.Differences = scene.Differences;
  doc.Points = scene.Points;
  frames.Name = std::string(1, 'x');
  doc.Animations.push_back(std::move(frames));
  return SaveProjectBytes(doc);
}

// A scene with random terms in A, B and x, two fills (one bounded by a slot that is not
// drawn), three markers and two overlapping steps.
CollectionScene GeneratedScene(std::mt19937& random) {
  const char* pieces[] = {"A*x", "Sin(B*x)", "x^2/A", "1/(x-B)", "Sqrt(x+A)", "B", "a(x)+1",
                          "Ln(x)", "x^3-A*x", "Cos(x)*B"};
  std::uniform_int_distribution<int> piece(0, 9), slot(1, 6);
  CollectionScene scene;
  scene.Surface = {300, 200};
  scene.View.Midpoint = {140 + piece(random), 90 + piece(random)};
  scene.View.xScale = 20 + piece(random);
  scene.View.yScale = 15 + piece(random);
  SetSlot(scene, 'a', pieces[piece(random)], true);
  for (int s = 1; s < 7; ++s) {
    const std::string term =
        std::string(pieces[piece(random)]) + '+' + std::string(pieces[piece(random)]);
    SetSlot(scene, static_cast<char>('a' + s), term, s != 3, 1 + s % 3);
  }
  AddFill(scene, 1, slot(random) + 1);
  AddFill(scene, 4, 0);  // d is not drawn
  AddMarker(scene, "A", "B");
  AddMarker(scene, "B-3", "Sin(A)");
  AddMarker(scene, "1/A", "0");
  scene.Constants[0] = 1;
  scene.Steps = {MakeStep(0, 'a', -2, 0.25L, 3), MakeStep(3, 'b', 1, -0.5L, -4)};
  return scene;
}

TEST(ParallelCollection, SameFrameBytesAsOneThread) {
  ASSERT_TRUE(test::TestLibraries()->IsLoaded(LibraryKind::Builtin));
  std::mt19937 random(20240611);
  for (int round = 0; round < 4; ++round) {
    const CollectionScene scene = GeneratedScene(random);
    const TAnimation serial = Collected(scene, 1);
    ASSERT_EQ(serial.FrameCount(), 21u);
    const TAnimation parallel = Collected(scene, 4);
    EXPECT_EQ(FrameBytes(scene, serial), FrameBytes(scene, parallel)) << "round " << round;
  }
}

TEST(SerialTexts, RanAndLibraryCallsAlsoThroughSlots) {
  std::array<FunctionSlot, kSlotCount> slots;
  slots[0].Term = "Ran(10)*x";
  slots[1].Term = "a(x)+1";     // through a
  slots[2].Term = "b (x)/2";    // through b
  slots[3].Term = "_F1(x,1)";
  slots[4].Term = "Sin(x)";
  const SlotFlags serial = SerialSlots(slots);
  EXPECT_TRUE(serial[0] && serial[1] && serial[2] && serial[3]);
  EXPECT_FALSE(serial[4]);
  struct Case {
    const char* text;
    bool serial;
  } cases[] = {
      {"x^2+A", false}, {"e(x)*2", false}, {"RAN(3)", true}, {"2c(x)", true},
      {"_G(1)", true},  {"Sin(x)*(x+1)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NeedsSerialEvaluation(c.text, serial), c.serial) << c.text;
}

TEST(ParallelCollection, SerialTextsAreCollectedBesideParallelOnes) {
  CollectionScene scene = test::SmallScene();
  SetSlot(scene, 'a', "Ran(1)", true);  // always 0
  SetSlot(scene, 'b', "A", true);
  SetSlot(scene, 'c', "_F1(x,2)", false);  // 2x^2 - 1
  AddFill(scene, 2, 3);
  AddFill(scene, 1, 2);
  AddMarker(scene, "_F1(1,2)", "0");
  AddMarker(scene, "A", "Ran(1)");
  scene.Steps = {MakeStep(0, 'a', 0, 1, 5)};
  const TAnimation serial = Collected(scene, 1);
  const TAnimation parallel = Collected(scene, 3);
  ASSERT_EQ(parallel.FrameCount(), 6u);
  EXPECT_EQ(FrameBytes(scene, serial), FrameBytes(scene, parallel));
  EXPECT_EQ(parallel.FrameGraphs[5][0][3].Y, 5);
  EXPECT_EQ(parallel.FrameGraphs[5][1][0].Y, 0);
  EXPECT_EQ(parallel.FrameDifferences[5][0][10], (std::array<std::int32_t, 2>{10, 0}));
  EXPECT_EQ(parallel.FrameDifferences[5][0][41 - 10], (std::array<std::int32_t, 2>{10, 6}));
  EXPECT_EQ(std::int32_t{parallel.FramePoints[5][0].X}, 11);
  EXPECT_EQ(std::int32_t{parallel.FramePoints[5][1].X}, 15);
  EXPECT_EQ(std::int32_t{parallel.FramePoints[5][1].Y}, 5);
}

}  // namespace
}  // namespace zw
