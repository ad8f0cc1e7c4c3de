#include "animation/serial_texts.h"

#include <cctype>

namespace zw {

namespace {

// "ran" in any case may be the random function.
bool CallsRan(std::string_view text) {
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) == 'r' &&
        std::tolower(static_cast<unsigned char>(text[i + 1])) == 'a' &&
        std::tolower(static_cast<unsigned char>(text[i + 2])) == 'n')
      return true;
  }
  return false;
}

// "_" starts a user-library name.
bool CallsStatefulFunction(std::string_view text) {
  return text.find('_') != std::string_view::npos || CallsRan(text);
}

// Whether a letter directly before an opening parenthesis (blanks between allowed) names a
// flagged slot: that is how a text calls a slot.
bool CallsFlaggedSlot(std::string_view text, const SlotFlags& flagged) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '(') continue;
    std::size_t j = i;
    while (j > 0 && text[j - 1] == ' ') --j;
    if (j == 0) continue;
    const int c = std::tolower(static_cast<unsigned char>(text[j - 1]));
    if (c >= 'a' && c <= 'z' && flagged[c - 'a']) return true;
  }
  return false;
}

// Slots whose term passes the test, directly or through the slots it calls.
template <typename Test>
SlotFlags FlagSlots(const std::array<FunctionSlot, kSlotCount>& functions, Test test) {
  SlotFlags serial{};
  for (int s = 0; s < kSlotCount; ++s) serial[s] = test(functions[s].Term);
  // Through calls: at most one pass per slot until nothing changes.
  for (bool changed = true; changed;) {
    changed = false;
    for (int s = 0; s < kSlotCount; ++s) {
      if (serial[s] || !CallsFlaggedSlot(functions[s].Term, serial)) continue;
      serial[s] = true;
      changed = true;
    }
  }
  return serial;
}

}  // namespace

SlotFlags SerialSlots(const std::array<FunctionSlot, kSlotCount>& functions) {
  return FlagSlots(functions, CallsStatefulFunction);
}

bool NeedsSerialEvaluation(std::string_view text, const SlotFlags& serialSlots) {
  return CallsStatefulFunction(text) || CallsFlaggedSlot(text, serialSlots);
}

bool UsesRandomNumbers(std::string_view text,
                       const std::array<FunctionSlot, kSlotCount>& functions) {
  return CallsRan(text) || CallsFlaggedSlot(text, FlagSlots(functions, CallsRan));
}

}  // namespace zw
