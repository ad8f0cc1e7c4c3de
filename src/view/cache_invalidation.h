#pragma once
// Which slots' cached values an edit makes stale, decided from the row texts and from the
// committed terms the values were computed from.
#include <bitset>

#include "document/document_change.h"
#include "document/project_document.h"
#include "document/records.h"

namespace zw {

class CacheSet;

using SlotSet = std::bitset<kSlotCount>;

// The slot itself and every other slot whose row text or term calls it, directly or
// indirectly.
SlotSet SlotsAffectedByTerm(const ProjectDocument& doc, int slot);
// The slots that use constant `index` (0..25 for A..Z): directly unless it is the slot's
// family parameter letter and the slot takes no part in a difference fill, or through a
// function the slot calls.
SlotSet SlotsAffectedByConstant(const ProjectDocument& doc, int index);

// The kinds of change that make cached values stale.
ChangeKinds KindsThatStaleCaches();
// What the change makes stale goes from the caches: a term its slot and its callers, a
// constant the slots that use it, a slot's family its member caches, a view placed from
// outside or a whole new document everything. The view's own moves keep their caches.
void DropStaleCaches(const ProjectDocument& doc, const DocumentChange& change, CacheSet& caches);

}  // namespace zw
