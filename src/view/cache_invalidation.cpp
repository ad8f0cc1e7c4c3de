#include "view/cache_invalidation.h"

#include <array>
#include <string>

#include "engine/text_utils.h"
#include "view/value_cache.h"

namespace zw {
namespace {

using SlotTexts = std::array<std::string, kSlotCount>;

// The row texts decide, but the cached values were computed from the committed terms, which
// differ while a row is being typed in (or after a refused recursive text): both count.
std::array<SlotTexts, 2> TextsOfBothKinds(const ProjectDocument& doc) {
  std::array<SlotTexts, 2> texts;
  for (int i = 0; i < kSlotCount; ++i) {
    texts[0][i] = doc.Functions[i].EntryText;
    texts[1][i] = doc.Functions[i].Term;
  }
  return texts;
}

TFunctionArray Dependencies(const SlotTexts& texts, int slot) {
  TFunctionArray list;
  bool cycle = false;
  CollectDependencies(texts, slot, list, cycle);
  return list;
}

bool InDifference(const ProjectDocument& doc, int slot) {
  for (const DifferenceFill& fill : doc.Differences) {
    if (!fill.Used()) break;
    if (fill.Function1 == slot + 1 || fill.Function2 == slot + 1) return true;
  }
  return false;
}

}  // namespace

SlotSet SlotsAffectedByTerm(const ProjectDocument& doc, int slot) {
  SlotSet affected;
  if (slot < 0 || slot >= kSlotCount) return affected;
  affected.set(static_cast<std::size_t>(slot));
  for (const SlotTexts& texts : TextsOfBothKinds(doc))
    for (int i = 0; i < kSlotCount; ++i)
      if (i != slot && Contains(static_cast<std::uint32_t>(slot), Dependencies(texts, i)))
        affected.set(static_cast<std::size_t>(i));
  return affected;
}

SlotSet SlotsAffectedByConstant(const ProjectDocument& doc, int index) {
  SlotSet affected;
  if (index < 0 || index >= kConstantCount) return affected;
  const char letter = static_cast<char>('a' + index);
  for (const SlotTexts& texts : TextsOfBothKinds(doc)) {
    for (int i = 0; i < kSlotCount; ++i) {
      bool discard = false;
      if (FindStandaloneLetter(texts[i], letter) != -1)
        discard = doc.Functions[i].Family.Parameter != letter || InDifference(doc, i);
      if (!discard) {
        for (std::uint32_t dep : Dependencies(texts, i))
          if (dep < kSlotCount && FindStandaloneLetter(texts[dep], letter) != -1) discard = true;
      }
      if (discard) affected.set(static_cast<std::size_t>(i));
    }
  }
  return affected;
}

ChangeKinds KindsThatStaleCaches() {
  return {ChangeKind::Term, ChangeKind::Constant, ChangeKind::SlotProperties,
          ChangeKind::ViewPlaced, ChangeKind::Everything};
}

void DropStaleCaches(const ProjectDocument& doc, const DocumentChange& change, CacheSet& caches) {
  const auto clear = [&caches](const SlotSet& slots) {
    for (int i = 0; i < kSlotCount; ++i)
      if (slots.test(static_cast<std::size_t>(i))) caches.ClearSlot(i);
  };
  switch (change.Kind) {
    case ChangeKind::Term: clear(SlotsAffectedByTerm(doc, change.Index)); break;
    case ChangeKind::Constant: clear(SlotsAffectedByConstant(doc, change.Index)); break;
    case ChangeKind::SlotProperties: caches.DropFamilyCaches(change.Index); break;
    case ChangeKind::ViewPlaced: caches.ClearAll(); break;
    case ChangeKind::Everything:
      caches.ClearAll();
      for (int n = 0; n < kSlotCount; ++n) caches.DropFamilyCaches(n);
      break;
    default: break;
  }
}

}  // namespace zw
