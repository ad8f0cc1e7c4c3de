#pragma once
// Colour dialog for tests: answers each choice from a queue and records the presets.
#include <deque>
#include <optional>
#include <vector>

#include "widgets/color_choice.h"

namespace zw {

// Answers each Choose with the next queued colour (nullopt: cancelled) and records presets.
class ScriptedColors : public ColorChoice {
 public:
  std::optional<Color> Choose(Color preset, QWidget*) override {
    Presets.push_back(preset);
    if (Answers.empty()) return std::nullopt;
    const std::optional<Color> answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  std::deque<std::optional<Color>> Answers;
  std::vector<Color> Presets;
};

}  // namespace zw
