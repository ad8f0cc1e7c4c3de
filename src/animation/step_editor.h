#pragma once
// The step fields of the animation editor without the window: the six values behind the
// fields, the rules that run when a field is left, and Add/Change with its checks.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/records.h"

namespace zw {

// EditValues indices.
enum StepValue { kStartTime = 0, kParameter = 1, kStartValue = 2, kIncrement = 3, kEndValue = 4,
                 kEndTime = 5 };


class StepEditor {
 public:
  std::array<Real, 6> EditValues{};

  // The values of a selected step, or the defaults with none; times at resolution r. The
  // end time is the end tick frames are collected to.
  void Load(const AnimationStep* step, std::int32_t r);

  // The exit rules. An invalid value (nullopt) changes nothing: the field shows the stored
  // one again. Time values are what the spin edit holds, in ms.
  void StartTimeExit(Real enteredMs, std::int32_t r);
  void ParameterExit(int comboIndex) { EditValues[kParameter] = comboIndex; }
  void StartValueExit(std::optional<Real> value, std::int32_t r);
  void IncrementExit(std::optional<Real> value, std::int32_t r);
  void EndValueExit(std::optional<Real> value, std::int32_t r);
  // False when refused (before the start time).
  bool EndTimeExit(Real enteredMs, std::int32_t r);

  // Add (skip = -1) or Change (skip = the selected index): the step to store, or nullopt
  // with the refusal in message. The three text flags say whether the value texts are valid.
  // The increment is turned to point from the start value towards the end value.
  struct TextValidity {
    bool StartValue = true, Increment = true, EndValue = true;
  };
  std::optional<AnimationStep> MakeStep(const std::vector<AnimationStep>& steps, int skip,
                                        std::int64_t startSpinMs, std::int32_t r,
                                        TextValidity texts, std::string& message);

  // What the two spin edits show.
  std::int64_t StartTimeShown() const;
  std::int64_t EndTimeShown() const;

 private:
  void RecomputeIncrement(std::int32_t r);
};

// The text of a step table time: the tick times r, or "" when it cannot be formed.
std::string StepTimeText(std::optional<std::int64_t> ms);

}  // namespace zw
