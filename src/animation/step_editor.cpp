#include "animation/step_editor.h"

#include <algorithm>
#include <cmath>

#include "animation/animation_steps.h"
#include "document/numbers.h"

namespace zw {

namespace {

int Sign(Real v) { return (v > 0) - (v < 0); }

std::int64_t ShownTime(Real ms) {
  return std::clamp<std::int64_t>(TruncToInt64(ms).value_or(ms < 0 ? 0 : kMaxStepTimeMs), 0,
                                  kMaxStepTimeMs);
}

}  // namespace

void StepEditor::Load(const AnimationStep* step, std::int32_t r) {
  if (step == nullptr) {
    EditValues = {0, -1, 0, 1, 0, RoundHalfEven(Real(1000) / r) * r};
    return;
  }
  const Real start = static_cast<Real>(step->StartFrame) * r;
  const std::optional<std::int64_t> end = EndTimeMs(*step, r);
  EditValues = {start,
                static_cast<Real>(ParameterIndexOfConstant(step->Parameter)),
                step->StartValue,
                step->Increment,
                step->EndValue,
                end ? static_cast<Real>(*end) : start};
}

void StepEditor::RecomputeIncrement(std::int32_t r) {
  const Real s = EditValues[kStartTime], e = EditValues[kEndTime];
  EditValues[kIncrement] = (EditValues[kEndValue] - EditValues[kStartValue]) / ((e - s) / r);
}

// A field left without a change of its value keeps the increment: each exit recomputes it
// only when its own value moved.
void StepEditor::StartTimeExit(Real enteredMs, std::int32_t r) {
  const Real moved = RoundHalfEven(enteredMs / r) * r;
  if (moved == EditValues[kStartTime]) return;
  EditValues[kEndTime] += moved - EditValues[kStartTime];
  EditValues[kStartTime] = moved;
  if (EditValues[kStartTime] < EditValues[kEndTime] &&
      EditValues[kStartValue] < EditValues[kEndValue])
    RecomputeIncrement(r);
}

void StepEditor::StartValueExit(std::optional<Real> value, std::int32_t r) {
  if (!value || *value == EditValues[kStartValue]) return;
  EditValues[kStartValue] = *value;
  if (EditValues[kStartTime] != EditValues[kEndTime] && *value != EditValues[kEndValue])
    RecomputeIncrement(r);
}

void StepEditor::IncrementExit(std::optional<Real> value, std::int32_t r) {
  if (!value || *value == 0) return;
  Real v = *value;
  if (Sign(EditValues[kStartValue] - EditValues[kEndValue]) == Sign(v)) v = -v;
  EditValues[kIncrement] = v;
  // The end follows on the first tick at which the end value is reached or passed.
  const Real ticks = std::ceil((EditValues[kEndValue] - EditValues[kStartValue]) / v);
  EditValues[kEndTime] = EditValues[kStartTime] + ticks * r;
}

void StepEditor::EndValueExit(std::optional<Real> value, std::int32_t r) {
  if (!value || *value == EditValues[kEndValue]) return;
  EditValues[kEndValue] = *value;
  if (EditValues[kStartTime] != EditValues[kEndTime]) RecomputeIncrement(r);
}

bool StepEditor::EndTimeExit(Real enteredMs, std::int32_t r) {
  if (enteredMs < EditValues[kStartTime]) return false;
  if (enteredMs == EditValues[kEndTime]) return true;
  EditValues[kEndTime] = enteredMs;
  if (EditValues[kEndTime] > EditValues[kStartTime] &&
      EditValues[kStartValue] != EditValues[kEndValue])
    RecomputeIncrement(r);
  return true;
}

std::optional<AnimationStep> StepEditor::MakeStep(const std::vector<AnimationStep>& steps,
                                                  int skip, std::int64_t startSpinMs,
                                                  std::int32_t r, TextValidity texts,
                                                  std::string& message) {
  const int combo = static_cast<int>(EditValues[kParameter]);
  if (combo < 0 || combo > 24)
    message = "Wählen Sie den Parameter, dessen Wert sich verändern soll.";
  else if (!texts.StartValue)
    message = "Der angegebene Startwert ist ungültig.";
  else if (!texts.Increment)
    message = "Die angegebene Schrittweite ist ungültig.";
  else if (!texts.EndValue)
    message = "Der angegebene Endwert ist ungültig.";
  else if (EditValues[kIncrement] == 0)
    message = "Die Schrittweite muss größer als 0 sein.";
  if (!message.empty()) return std::nullopt;

  const Real start = EditValues[kStartValue], end = EditValues[kEndValue];
  Real increment = EditValues[kIncrement];
  if (Sign(end - start) == -Sign(increment)) increment = -increment;
  AnimationStep step;
  step.StartFrame = static_cast<std::int32_t>(startSpinMs / r);
  step.Parameter = static_cast<std::uint8_t>(ConstantOfParameterIndex(combo));
  step.StartValue = start;
  step.Increment = increment;
  step.EndValue = end;
  const std::optional<std::int64_t> endMs = EndTimeMs(step, r);
  if (!endMs || *endMs > kMaxStepTimeMs) {
    message = "Der Schritt würde nach der größten Endzeit von " + std::to_string(kMaxStepTimeMs) +
              " ms enden. Wählen Sie eine größere Schrittweite.";
    return std::nullopt;
  }
  const std::int64_t ticks = *RoundedStepCount(step);
  if (OverlapsOtherStep(steps, skip, step.Parameter, startSpinMs, ticks, r)) {
    message = std::string("In der angegebenen Zeitspanne wird der Parameter ") +
              ParameterLetter(step.Parameter) + " bereits verändert.";
    return std::nullopt;
  }
  EditValues[kIncrement] = increment;
  return step;
}

std::int64_t StepEditor::StartTimeShown() const { return ShownTime(EditValues[kStartTime]); }
std::int64_t StepEditor::EndTimeShown() const { return ShownTime(EditValues[kEndTime]); }

std::string StepTimeText(std::optional<std::int64_t> ms) {
  return ms ? std::to_string(*ms) : std::string();
}

}  // namespace zw
