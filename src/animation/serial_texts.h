#pragma once
// Which texts a frame collection evaluates on one thread only: those that call Ran (whose
// numbers come from a generator with state) or a function of the user's library (which
// nobody promised to be safe on several threads), directly or through the slots they call.
// The test is deliberately coarse: a text that only looks like such a call is kept serial too.
#include <array>
#include <string_view>

#include "document/records.h"

namespace zw {

using SlotFlags = std::array<bool, kSlotCount>;

// Slots whose committed term needs serial evaluation.
SlotFlags SerialSlots(const std::array<FunctionSlot, kSlotCount>& functions);
// Whether text needs serial evaluation, given the slots that do.
bool NeedsSerialEvaluation(std::string_view text, const SlotFlags& serialSlots);

// Whether text may call Ran, directly or through the slots it calls (as coarse as above).
bool UsesRandomNumbers(std::string_view text,
                       const std::array<FunctionSlot, kSlotCount>& functions);

}  // namespace zw
