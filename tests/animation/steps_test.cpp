// Step arithmetic: counts, end ticks, order and overlap; the order of animation names.
#include <gtest/gtest.h>

#include "animation/animation_steps.h"

namespace zw {
namespace {

AnimationStep Step(std::int32_t startFrame, int parameter, Real start, Real increment, Real end) {
  AnimationStep s;
  s.StartFrame = startFrame;
  s.Parameter = static_cast<std::uint8_t>(parameter);
  s.StartValue = start;
  s.Increment = increment;
  s.EndValue = end;
  return s;
}

TEST(StepCounts, EndTicksRoundHalfToEvenWhileTheOrderTruncates) {
  struct Case {
    Real start, increment, end;
    std::int64_t truncated, rounded;
  } cases[] = {
      {0, 1, 40, 40, 40},
      {0, 0.4L, 1, 2, 2},   // 2.5 -> 2
      {0, 0.6L, 1, 1, 2},   // 1.67 -> 2
      {0, 3, 10, 3, 3},     // 3.33
      {0, 0.8L, 3, 3, 4},   // 3.75
      {5, 1, 5, 0, 0},      // no change: the start tick only
      {10, -2, 0, 5, 5},    // falling
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TruncatedStepCount(c.start, c.increment, c.end), c.truncated);
    EXPECT_EQ(RoundedStepCount(c.start, c.increment, c.end), c.rounded);
  }
  EXPECT_EQ(EndTick(Step(7, 0, 0, 0.4L, 1)), 9);
  EXPECT_EQ(EndTimeMs(Step(7, 0, 0, 0.4L, 1), 25), 225);
  // A count that cannot be formed has no end.
  EXPECT_FALSE(RoundedStepCount(0, 1e-4000L, 1));
  EXPECT_FALSE(EndTick(Step(0, 0, 0, 0, 1)));
}

TEST(StepOrder, ByStartThenShorterThenParameter) {
  std::vector<AnimationStep> steps = {Step(4, 1, 0, 1, 1), Step(0, 2, 0, 1, 10),
                                      Step(0, 1, 0, 1, 10), Step(0, 0, 0, 1, 3)};
  SortSteps(steps);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].Parameter, 0);  // start 0, 3 ticks
  EXPECT_EQ(steps[1].Parameter, 1);  // start 0, 10 ticks, parameter b before c
  EXPECT_EQ(steps[2].Parameter, 2);
  EXPECT_EQ(steps[3].StartFrame, 4);
}

TEST(StepOverlap, OneStepMayBeginOnTheTickAnotherEnds) {
  const std::int32_t r = 25;
  // Parameter a from 0 ms to 1000 ms (40 ticks).
  const std::vector<AnimationStep> steps = {Step(0, 0, 0, 1, 40)};
  struct Case {
    int parameter;
    std::int64_t startMs, ticks;
    bool overlaps;
  } cases[] = {
      {0, 1000, 10, false},  // begins where the other ends
      {0, 975, 10, true},    // one tick earlier
      {1, 975, 10, false},   // another parameter
      {25, 0, 40, false},    // z like any other letter
      {0, 0, 0, false},      // no ticks, on the other's start tick
  };
  for (const Case& c : cases)
    EXPECT_EQ(OverlapsOtherStep(steps, -1, static_cast<std::uint8_t>(c.parameter), c.startMs,
                                c.ticks, r),
              c.overlaps)
        << c.parameter << " " << c.startMs;
  // A step that ends on the other's start tick, before it.
  const std::vector<AnimationStep> later = {Step(40, 0, 0, 1, 10)};
  EXPECT_FALSE(OverlapsOtherStep(later, -1, 0, 0, 40, r));
  EXPECT_TRUE(OverlapsOtherStep(later, -1, 0, 0, 41, r));
  // Change skips the step being changed.
  EXPECT_FALSE(OverlapsOtherStep(steps, 0, 0, 0, 40, r));
}

TEST(AnimationNames, OnlyAsciiLettersAreFolded) {
  EXPECT_LT(CompareAnimationNames("b", "C"), 0);
  EXPECT_EQ(CompareAnimationNames("Kreis", "kREIS"), 0);
  EXPECT_LT(CompareAnimationNames("ab", "abc"), 0);
  // Other characters compare by code: "Ä" (0xC3 0x84) after every letter, "_" (0x5F) before
  // the lower-case letters that upper-case ones fold to.
  EXPECT_GT(CompareAnimationNames("\xC3\x84pfel", "zebra"), 0);
  EXPECT_LT(CompareAnimationNames("_x", "a"), 0);

  std::vector<TAnimation> list;
  for (const char* name : {"Zoom", "b", "C", "a"}) {
    list.emplace_back();
    list.back().Name = std::string(name);
  }
  EXPECT_EQ(SortAnimations(list, 0), 3);
  EXPECT_EQ(list[0].Name, "a");
  EXPECT_EQ(list[1].Name, "b");
  EXPECT_EQ(list[2].Name, "C");
  EXPECT_EQ(list[3].Name, "Zoom");
}

TEST(ParameterLetters, ComboIndexSkipsX) {
  EXPECT_EQ(ConstantOfParameterIndex(22), 22);  // w
  EXPECT_EQ(ConstantOfParameterIndex(23), 24);  // y
  EXPECT_EQ(ConstantOfParameterIndex(24), 25);  // z
  for (int c = 0; c < 25; ++c) EXPECT_EQ(ParameterIndexOfConstant(ConstantOfParameterIndex(c)), c);
}

}  // namespace
}  // namespace zw
