#pragma once
// Per-column sample caches of the screen: one ValueCache per slot for its plain graph and a
// growable list of them for the members of its family. A sample holds the function value,
// not the pixel row, so vertical moves keep it valid. Beside the samples each cache keeps
// the canvas rows its graph was drawn at, so that a redraw with the same vertical geometry
// replays them instead of converting every sample again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "document/real.h"
#include "document/records.h"

namespace zw {

struct CachedSample {
  Real Value = 0;
  bool Filled = false;  // the entry owns a sample
  bool None = false;    // the function is undefined at this column
};

// What a graph's canvas rows depend on besides its samples: the row of y = 0, the y scale,
// the clamping band and the direction of the canvas's y axis.
struct RowGeometry {
  std::int64_t R = 0;
  Real yScale = 0;
  std::int64_t Low = 0;
  std::int64_t High = 0;
  int YSign = 1;
  friend bool operator==(const RowGeometry&, const RowGeometry&) = default;
};

// Row entries that are no canvas row. Rows are only kept for a geometry whose band stays
// clear of these values (RowsRepresentable).
inline constexpr std::int32_t kRowUnknown = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kRowPenUp = kRowUnknown + 1;  // the sample is undefined

// Whether the graph joins a column's sample to the sample `Distance` columns to its left,
// as found out when poles and jumps are not joined; kept beside the samples, forgotten with
// them and when the y scale changes. Distance 0: not known.
struct JoinDecision {
  std::int32_t Distance = 0;
  bool Joined = false;
};

class ValueCache {
 public:
  explicit ValueCache(std::size_t length = 0)
      : entries_(length), rows_(length, kRowUnknown), joins_(length) {}

  std::size_t Length() const { return entries_.size(); }
  // Shorter: the entries past the end go; longer: new empty entries at the end.
  void SetLength(std::size_t length);
  // Entries move d columns to the right (d > 0) or left; uncovered entries become empty.
  void Shift(long long d);
  // Empties the entries first..last that exist.
  void Clear(long long first, long long last);

  // Null for a column outside the cache.
  CachedSample* At(long long column) {  // inline: called once per sampled column and draw
    if (column < 0 || column >= static_cast<long long>(entries_.size())) return nullptr;
    return &entries_[static_cast<std::size_t>(column)];
  }

  // The kept rows are for this geometry from now on: all of them are forgotten when it
  // differs from the one they were computed for.
  void UseRowGeometry(const RowGeometry& geometry);
  // Canvas row of the graph at a column: kRowUnknown until set (and outside the cache),
  // kRowPenUp where the sample is undefined. A row is only set while its entry holds the
  // sample it was computed from; emptying or moving the entry takes the row along.
  std::int32_t RowAt(long long column) const {
    if (column < 0 || column >= static_cast<long long>(rows_.size())) return kRowUnknown;
    return rows_[static_cast<std::size_t>(column)];
  }
  // Column inside the cache.
  void SetRow(long long column, std::int32_t row) { rows_[static_cast<std::size_t>(column)] = row; }
  // All rows and all entries, indexed by column (Length() of each), for loops over many.
  const std::int32_t* Rows() const { return rows_.data(); }
  std::int32_t* MutableRows() { return rows_.data(); }
  CachedSample* Entries() { return entries_.data(); }
  const CachedSample* Entries() const { return entries_.data(); }
  // Column inside the cache.
  JoinDecision JoinAt(long long column) const { return joins_[static_cast<std::size_t>(column)]; }
  void SetJoin(long long column, JoinDecision join) { joins_[static_cast<std::size_t>(column)] = join; }

 private:
  std::vector<CachedSample> entries_;
  std::vector<std::int32_t> rows_;  // a separate compact array: the redraw reads only this
  std::vector<JoinDecision> joins_;
  RowGeometry rowGeometry_;
};

// Whether every row of the geometry's band can be kept beside the markers above.
bool RowsRepresentable(const RowGeometry& geometry);

// What the samples in a slot's caches say about its graph on the surface.
enum class SampledGraph {
  NotSampled,            // no samples (not drawn, or cleared since)
  UndefinedEverywhere,   // every sample taken is undefined
  DefinedSomewhere,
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
  // Read from the samples the draws left in the graph and family caches (no evaluation).
  SampledGraph Sampled(int slot) const;
  // Whether a sample of the slot now in its caches was cut off by the engine's call bound;
  // forgotten when the slot's caches are emptied.
  bool CutOffByCallBound(int slot) const { return cutOff_[slot]; }
  void NoteCallBoundCutOff(int slot) { cutOff_[slot] = true; }

 private:
  std::array<SlotCaches, kSlotCount> slots_;
  std::array<bool, kSlotCount> cutOff_{};
  std::size_t length_ = 0;
};

}  // namespace zw
