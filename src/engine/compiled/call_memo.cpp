#include "engine/compiled/call_memo.h"

#include <utility>

namespace zw {

void CallMemo::Store(const Key& key, Real value, bool undefined, std::int32_t span) {
  if (2 * (used_ + 1) > capacity_) {
    if (capacity_ >= 2 * kMaxEntries) return;
    Grow();
  }
  std::size_t i = Hash(key) & (capacity_ - 1);
  while (entries_[i].Generation == generation_) {
    if (entries_[i].Call == key) return;
    i = (i + 1) & (capacity_ - 1);
  }
  Entry& e = entries_[i];
  e.Call = key;
  e.Generation = generation_;
  e.Undefined = undefined;
  e.Span = span;
  e.Value = value;
  ++used_;
}

void CallMemo::Grow() {
  const std::size_t capacity = capacity_ == 0 ? 256 : 2 * capacity_;
  std::unique_ptr<Entry[]> old = std::exchange(entries_, std::make_unique<Entry[]>(capacity));
  const std::size_t oldCapacity = std::exchange(capacity_, capacity);
  for (std::size_t k = 0; k < oldCapacity; ++k) {
    const Entry& e = old[k];
    if (e.Generation != generation_) continue;
    std::size_t i = Hash(e.Call) & (capacity_ - 1);
    while (entries_[i].Generation == generation_) i = (i + 1) & (capacity_ - 1);
    entries_[i] = e;
  }
}

}  // namespace zw
