// The editor's step fields: exit rules, the end time shown, Add/Change and its refusals.
#include <gtest/gtest.h>

#include "animation/step_editor.h"

namespace zw {
namespace {

constexpr std::int32_t kR = 25;

TEST(StepEditorExits, DefaultsAndTheStartTimeMovedToATick) {
  StepEditor e;
  e.Load(nullptr, kR);
  EXPECT_EQ(e.EditValues, (std::array<Real, 6>{0, -1, 0, 1, 0, 1000}));
  e.Load(nullptr, 30);  // round(1000 / 30) = 33 ticks
  EXPECT_EQ(e.EditValues[kEndTime], 990);

  e.Load(nullptr, kR);
  e.StartTimeExit(1010, kR);  // to 1000; the end keeps the duration
  EXPECT_EQ(e.StartTimeShown(), 1000);
  EXPECT_EQ(e.EndTimeShown(), 2000);
  e.StartTimeExit(1012.5L, kR);  // 40.5 ticks: halves to even
  EXPECT_EQ(e.StartTimeShown(), 1000);
}

TEST(StepEditorExits, IncrementPointsToTheEndAndTheEndFollowsOnTheTickThatReachesIt) {
  StepEditor e;
  e.Load(nullptr, kR);
  e.StartValueExit(0, kR);
  e.EndValueExit(10, kR);  // start == end time 0..1000: increment 10 / 40 ticks
  EXPECT_EQ(e.EditValues[kIncrement], Real(10) / 40);
  e.IncrementExit(-2, kR);
  EXPECT_EQ(e.EditValues[kIncrement], 2);
  EXPECT_EQ(e.EndTimeShown(), 5 * kR);
  // 0 to 10: the end time is ceil(10 / increment) ticks on.
  const struct {
    Real increment;
    std::int64_t endMs;
  } cases[] = {{3, 100}, {4, 75}, {7, 50}, {10, 25}, {20, 25}, {0.5L, 500}};
  for (const auto& c : cases) {
    e.IncrementExit(c.increment, kR);
    EXPECT_EQ(e.EndTimeShown(), c.endMs) << static_cast<double>(c.increment);
  }
  // Refused values change nothing.
  e.IncrementExit(3, kR);
  e.IncrementExit(0, kR);
  e.IncrementExit(std::nullopt, kR);
  e.StartValueExit(std::nullopt, kR);
  EXPECT_EQ(e.EditValues[kIncrement], 3);
  EXPECT_EQ(e.EditValues[kStartValue], 0);
  // Leaving the other fields unchanged keeps the typed increment (not 10 / 4 ticks).
  e.StartTimeExit(0, kR);
  e.StartValueExit(0, kR);
  e.EndValueExit(10, kR);
  e.EndTimeExit(100, kR);
  EXPECT_EQ(e.EditValues[kIncrement], 3);
  EXPECT_EQ(e.EndTimeShown(), 100);
  // A changed end value does recompute it.
  e.EndValueExit(12, kR);
  EXPECT_EQ(e.EditValues[kIncrement], 3);  // 12 over 4 ticks
  e.EndValueExit(8, kR);
  EXPECT_EQ(e.EditValues[kIncrement], 2);
  // A falling step turns a positive increment round.
  e.EndValueExit(-10, kR);
  e.IncrementExit(5, kR);
  EXPECT_EQ(e.EditValues[kIncrement], -5);
}

TEST(StepEditorExits, EndTimeBeforeTheStartIsRefused) {
  StepEditor e;
  e.Load(nullptr, kR);
  e.StartTimeExit(500, kR);
  e.EndValueExit(4, kR);
  EXPECT_FALSE(e.EndTimeExit(475, kR));
  EXPECT_EQ(e.EndTimeShown(), 1500);
  EXPECT_TRUE(e.EndTimeExit(600, kR));  // 4 ticks: 1 per tick
  EXPECT_EQ(e.EditValues[kIncrement], 1);
}

TEST(StepEditorLoad, ShowsTheEndTickFramesAreCollectedTo) {
  AnimationStep s;
  s.StartFrame = 4;
  s.Parameter = 24;  // y: list index 23
  s.StartValue = 0;
  s.Increment = 0.8L;
  s.EndValue = 3;  // 3.75 ticks: 4
  StepEditor e;
  e.Load(&s, kR);
  EXPECT_EQ(e.EditValues[kParameter], 23);
  EXPECT_EQ(e.StartTimeShown(), 100);
  EXPECT_EQ(e.EndTimeShown(), 200);
  e.Load(&s, 50);
  EXPECT_EQ(e.EndTimeShown(), 400);
}

TEST(StepEditorAdd, ChecksInOrderAndStoresTheStep) {
  std::vector<AnimationStep> steps;
  StepEditor e;
  e.Load(nullptr, kR);
  std::string message;
  struct Case {
    int parameter;
    StepEditor::TextValidity texts;
    Real increment;
    const char* message;
  } cases[] = {
      {-1, {}, 1, "Wählen Sie den Parameter, dessen Wert sich verändern soll."},
      {0, {false, false, false}, 1, "Der angegebene Startwert ist ungültig."},
      {0, {true, false, false}, 1, "Die angegebene Schrittweite ist ungültig."},
      {0, {true, true, false}, 1, "Der angegebene Endwert ist ungültig."},
      {0, {}, 0, "Die Schrittweite muss größer als 0 sein."},
  };
  for (const Case& c : cases) {
    e.EditValues[kParameter] = c.parameter;
    e.EditValues[kIncrement] = c.increment;
    message.clear();
    EXPECT_FALSE(e.MakeStep(steps, -1, 0, kR, c.texts, message));
    EXPECT_EQ(message, c.message);
  }
  // The defaults with a parameter: no change, so no ticks.
  e.Load(nullptr, kR);
  e.ParameterExit(23);
  message.clear();
  const std::optional<AnimationStep> step = e.MakeStep(steps, -1, 0, kR, {}, message);
  ASSERT_TRUE(step) << message;
  EXPECT_EQ(step->Parameter, 24);
  EXPECT_EQ(step->StartFrame, 0);
}

TEST(StepEditorAdd, OverlapRangeAndIncrementSign) {
  StepEditor e;
  e.Load(nullptr, kR);
  e.ParameterExit(0);
  e.EndValueExit(40, kR);  // 0 .. 1000 ms, 1 per tick
  std::string message;
  std::vector<AnimationStep> steps;
  steps.push_back(*e.MakeStep(steps, -1, 0, kR, {}, message));

  e.StartTimeExit(1000, kR);
  ASSERT_TRUE(e.MakeStep(steps, -1, 1000, kR, {}, message)) << message;
  e.StartTimeExit(975, kR);
  EXPECT_FALSE(e.MakeStep(steps, -1, 975, kR, {}, message));
  EXPECT_EQ(message, "In der angegebenen Zeitspanne wird der Parameter a bereits verändert.");
  message.clear();
  EXPECT_TRUE(e.MakeStep(steps, 0, 975, kR, {}, message));  // Change of that very step

  // An increment pointing away from the end value is turned round.
  e.EditValues[kIncrement] = -1;
  message.clear();
  std::optional<AnimationStep> turned = e.MakeStep({}, -1, 0, kR, {}, message);
  ASSERT_TRUE(turned);
  EXPECT_EQ(Real(turned->Increment), 1);
  EXPECT_EQ(e.EditValues[kIncrement], 1);

  // A step that would end after 36,000,000 ms.
  e.EditValues[kIncrement] = 1e-6L;
  EXPECT_FALSE(e.MakeStep({}, -1, 0, kR, {}, message));
  EXPECT_NE(message.find("36000000 ms"), std::string::npos);
}

}  // namespace
}  // namespace zw
