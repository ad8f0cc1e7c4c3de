#include "view/value_cache.h"

#include <algorithm>

namespace zw {

void ValueCache::Shift(long long d) {
  const long long n = static_cast<long long>(entries_.size());
  if (d == 0 || n == 0) return;
  if (d >= n || -d >= n) {
    std::fill(entries_.begin(), entries_.end(), CachedSample{});
    return;
  }
  if (d > 0) {
    std::rotate(entries_.rbegin(), entries_.rbegin() + d, entries_.rend());
    std::fill(entries_.begin(), entries_.begin() + d, CachedSample{});
  } else {
    std::rotate(entries_.begin(), entries_.begin() - d, entries_.end());
    std::fill(entries_.end() + d, entries_.end(), CachedSample{});
  }
}

void ValueCache::Clear(long long first, long long last) {
  const long long n = static_cast<long long>(entries_.size());
  first = std::max(first, 0LL);
  last = std::min(last, n - 1);
  for (long long i = first; i <= last; ++i) entries_[static_cast<std::size_t>(i)] = {};
}

CacheSet::CacheSet(std::size_t length) { SetLength(length); }

void CacheSet::SetLength(std::size_t length) {
  length_ = length;
  for (SlotCaches& slot : slots_) {
    slot.Graph.SetLength(length);
    for (ValueCache& member : slot.Family) member.SetLength(length);
  }
}

void CacheSet::ShiftCaches(long long d) {
  for (SlotCaches& slot : slots_) {
    slot.Graph.Shift(d);
    for (ValueCache& member : slot.Family) member.Shift(d);
  }
}

void CacheSet::ClearCaches(long long first, long long last) {
  for (int s = 0; s < kSlotCount; ++s) ClearCaches(first, last, s);
}

void CacheSet::ClearCaches(long long first, long long last, int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  slots_[slot].Graph.Clear(first, last);
  for (ValueCache& member : slots_[slot].Family) member.Clear(first, last);
}

void CacheSet::DropFamilyCaches(int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  slots_[slot].Family.clear();
}

ValueCache& CacheSet::FamilyMember(int slot, std::size_t j) {
  std::vector<ValueCache>& family = slots_[slot].Family;
  while (family.size() <= j) family.emplace_back(length_);
  return family[j];
}

}  // namespace zw
