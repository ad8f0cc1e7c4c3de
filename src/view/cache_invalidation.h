#pragma once
// Which slots' cached values an edit makes stale, decided from the row texts and from the
// committed terms the values were computed from.
#include <bitset>

#include "document/project_document.h"
#include "document/records.h"

namespace zw {

using SlotSet = std::bitset<kSlotCount>;

// The slot itself and every other slot whose row text or term calls it, directly or
// indirectly.
SlotSet SlotsAffectedByTerm(const ProjectDocument& doc, int slot);
// The slots that use constant `index` (0..25 for A..Z): directly unless it is the slot's
// family parameter letter and the slot takes no part in a difference fill, or through a
// function the slot calls.
SlotSet SlotsAffectedByConstant(const ProjectDocument& doc, int index);

}  // namespace zw
