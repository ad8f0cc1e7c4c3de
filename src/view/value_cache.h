#pragma once
// Per-column sample caches of the screen: one ValueCache per slot for its plain graph and a
// growable list of them for the members of its family. A sample holds the function value,
// not the pixel row, so vertical moves keep it valid.
#include <array>
#include <cstddef>
#include <vector>

#include "document/real.h"
#include "document/records.h"

namespace zw {

struct CachedSample {
  Real Value = 0;
  bool Filled = false;  // the entry owns a sample
  bool None = false;    // the function is undefined at this column
};

class ValueCache {
 public:
  explicit ValueCache(std::size_t length = 0) : entries_(length) {}

  std::size_t Length() const { return entries_.size(); }
  // Shorter: the entries past the end go; longer: new empty entries at the end.
  void SetLength(std::size_t length) { entries_.resize(length); }
  // Entries move d columns to the right (d > 0) or left; uncovered entries become empty.
  void Shift(long long d);
  // Empties the entries first..last that exist.
  void Clear(long long first, long long last);

  // Null for a column outside the cache.
  CachedSample* At(long long column) {  // inline: called once per sampled column and draw
    if (column < 0 || column >= static_cast<long long>(entries_.size())) return nullptr;
    return &entries_[static_cast<std::size_t>(column)];
  }

 private:
  std::vector<CachedSample> entries_;
};

struct SlotCaches {
  ValueCache Graph;
  std::vector<ValueCache> Family;  // element j: the j-th member of the family
};

// The caches of all 26 slots, every list kept at the same length.
class CacheSet {
 public:
  explicit CacheSet(std::size_t length = 0);

  std::size_t Length() const { return length_; }
  void SetLength(std::size_t length);

  void ShiftCaches(long long d);
  // Columns first..last of every cache of every slot.
  void ClearCaches(long long first, long long last);
  // Columns first..last of one slot's graph cache and all of its family caches.
  void ClearCaches(long long first, long long last, int slot);
  void ClearAll() { ClearCaches(0, static_cast<long long>(length_) - 1); }
  void ClearSlot(int slot) { ClearCaches(0, static_cast<long long>(length_) - 1, slot); }
  // Discards every family-cache list of the slot.
  void DropFamilyCaches(int slot);

  ValueCache& Graph(int slot) { return slots_[slot].Graph; }
  // The cache of family member j, created (empty, full length) on first use.
  ValueCache& FamilyMember(int slot, std::size_t j);
  std::size_t FamilyCount(int slot) const { return slots_[slot].Family.size(); }

 private:
  std::array<SlotCaches, kSlotCount> slots_;
  std::size_t length_ = 0;
};

}  // namespace zw
