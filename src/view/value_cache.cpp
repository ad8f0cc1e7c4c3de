#include "view/value_cache.h"

#include <algorithm>

namespace zw {
namespace {

// Moves the elements d places to the right (d > 0) or left and fills the uncovered ones with
// `empty`. A plain copy: rotating would also carry the dropped elements round.
template <typename T>
void ShiftElements(std::vector<T>& v, long long d, const T& empty) {
  const long long n = static_cast<long long>(v.size());
  if (d == 0 || n == 0) return;
  if (d >= n || -d >= n) {
    std::fill(v.begin(), v.end(), empty);
    return;
  }
  if (d > 0) {
    std::copy_backward(v.begin(), v.end() - d, v.end());
    std::fill(v.begin(), v.begin() + d, empty);
  } else {
    std::copy(v.begin() - d, v.end(), v.begin());
    std::fill(v.end() + d, v.end(), empty);
  }
}

}  // namespace

void ValueCache::SetLength(std::size_t length) {
  entries_.resize(length);
  rows_.resize(length, kRowUnknown);
  joins_.resize(length);
}

void ValueCache::Shift(long long d) {
  ShiftElements(entries_, d, CachedSample{});
  ShiftElements(rows_, d, kRowUnknown);
  ShiftElements(joins_, d, JoinDecision{});
}

void ValueCache::Clear(long long first, long long last) {
  const long long n = static_cast<long long>(entries_.size());
  first = std::max(first, 0LL);
  last = std::min(last, n - 1);
  if (first > last) return;
  std::fill(entries_.begin() + first, entries_.begin() + last + 1, CachedSample{});
  std::fill(rows_.begin() + first, rows_.begin() + last + 1, kRowUnknown);
  // A decision at a column reaches back to columns before it: forget those that reach into
  // the cleared ones too.
  for (long long c = first; c < n; ++c) {
    JoinDecision& join = joins_[static_cast<std::size_t>(c)];
    const long long from = c - join.Distance;
    if (c <= last || (from >= first && from <= last)) join = JoinDecision{};
  }
}

void ValueCache::UseRowGeometry(const RowGeometry& geometry) {
  if (geometry == rowGeometry_) return;
  // Whether a graph runs on continuously is the function's own affair; only the scale that
  // turns values into pixels enters the decision. A vertical move keeps it.
  if (geometry.yScale != rowGeometry_.yScale)
    std::fill(joins_.begin(), joins_.end(), JoinDecision{});
  rowGeometry_ = geometry;
  std::fill(rows_.begin(), rows_.end(), kRowUnknown);
}

bool RowsRepresentable(const RowGeometry& g) {
  // Rows are CanvasCoord(YSign * clamp(row, Low, High)): the band's ends bound them.
  const std::int64_t a = g.YSign * g.Low, b = g.YSign * g.High;
  return std::min(a, b) > kRowPenUp;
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
  if (first <= 0 && last >= static_cast<long long>(length_) - 1) cutOff_[slot] = false;
  slots_[slot].Graph.Clear(first, last);
  for (ValueCache& member : slots_[slot].Family) member.Clear(first, last);
}

void CacheSet::DropFamilyCaches(int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  cutOff_[slot] = false;
  slots_[slot].Family.clear();
}

ValueCache& CacheSet::FamilyMember(int slot, std::size_t j) {
  std::vector<ValueCache>& family = slots_[slot].Family;
  while (family.size() <= j) family.emplace_back(length_);
  return family[j];
}

SampledGraph CacheSet::Sampled(int slot) const {
  bool sampled = false;
  // Whether the cache holds a defined sample; notes any sample at all in `sampled`.
  const auto definedIn = [&sampled](const ValueCache& cache) {
    const CachedSample* entries = cache.Entries();
    for (std::size_t c = 0; c < cache.Length(); ++c) {
      if (!entries[c].Filled) continue;
      sampled = true;
      if (!entries[c].None) return true;
    }
    return false;
  };
  const SlotCaches& caches = slots_[slot];
  bool defined = definedIn(caches.Graph);
  for (const ValueCache& member : caches.Family) defined = defined || definedIn(member);
  if (defined) return SampledGraph::DefinedSomewhere;
  return sampled ? SampledGraph::UndefinedEverywhere : SampledGraph::NotSampled;
}

}  // namespace zw
