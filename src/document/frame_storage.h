#pragma once
// Compact in-memory forms of collected animation frames. A frame holds 26 sample arrays, 8
// fill polygons and 25 constants; most arrays of a frame are empty, so only the non-empty
// ones take memory, the constants keep their 10-byte form and the frame lists are chunked
// (growing them never copies what is there). A frame's memory follows what it really holds.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "document/real.h"

namespace zw {

// One entry per frame; growing the list keeps the frames read so far where they are.
template <typename Frame>
using FrameList = std::deque<Frame>;

// Moves frames built in another form (a full array per frame) into a frame list, releasing
// each source frame as it goes.
template <typename Frame, typename Source>
void MoveFrames(std::vector<Source>&& from, FrameList<Frame>& to) {
  to.clear();
  for (Source& frame : from) {
    to.emplace_back(std::move(frame));
    frame = Source{};
  }
  from.clear();
  from.shrink_to_fit();
}

// Arrays indexed 0..N-1 of which only the non-empty ones are stored.
template <typename Array, std::size_t N>
class SparseArrays {
 public:
  SparseArrays() = default;
  SparseArrays(const std::array<Array, N>& all) {  // NOLINT: implicit, stands for the full array
    for (std::size_t i = 0; i < N; ++i)
      if (!all[i].empty()) entries_.emplace_back(static_cast<std::uint8_t>(i), all[i]);
  }
  SparseArrays(std::array<Array, N>&& all) {  // NOLINT
    for (std::size_t i = 0; i < N; ++i)
      if (!all[i].empty()) entries_.emplace_back(static_cast<std::uint8_t>(i), std::move(all[i]));
  }

  static constexpr std::size_t size() { return N; }

  // An absent array reads as empty.
  const Array& operator[](std::size_t i) const {
    auto it = Find(i);
    return it != entries_.end() && it->first == i ? it->second : Empty();
  }
  // Creates the array when it is absent; references taken before may move then.
  Array& operator[](std::size_t i) {
    auto it = Find(i);
    if (it == entries_.end() || it->first != i)
      it = entries_.emplace(it, static_cast<std::uint8_t>(i), Array{});
    return it->second;
  }
  // Stores array i; an empty one takes no memory.
  void Set(std::size_t i, Array&& array) {
    if (!array.empty()) {
      (*this)[i] = std::move(array);
      return;
    }
    auto it = Find(i);
    if (it != entries_.end() && it->first == i) entries_.erase(it);
  }
  void ShrinkToFit() { entries_.shrink_to_fit(); }

 private:
  using Entry = std::pair<std::uint8_t, Array>;
  typename std::vector<Entry>::const_iterator Find(std::size_t i) const {
    return std::lower_bound(entries_.begin(), entries_.end(), i,
                            [](const Entry& e, std::size_t key) { return e.first < key; });
  }
  typename std::vector<Entry>::iterator Find(std::size_t i) {
    return std::lower_bound(entries_.begin(), entries_.end(), i,
                            [](const Entry& e, std::size_t key) { return e.first < key; });
  }
  static const Array& Empty() {
    static const Array empty;
    return empty;
  }

  std::vector<Entry> entries_;  // ascending by index
};

// The constants of one frame in their stored 10-byte form (260 bytes rather than 416).
template <std::size_t N>
class CompactRealTable {
 public:
  CompactRealTable() = default;
  CompactRealTable(const std::array<Real, N>& values) {  // NOLINT: implicit, the same values
    std::copy(values.begin(), values.end(), values_.begin());
  }
  operator std::array<Real, N>() const {  // NOLINT
    std::array<Real, N> values{};
    std::copy(values_.begin(), values_.end(), values.begin());
    return values;
  }
  static constexpr std::size_t size() { return N; }
  Real10& operator[](std::size_t k) { return values_[k]; }
  Real operator[](std::size_t k) const { return values_[k]; }

 private:
  std::array<Real10, N> values_{};
};

}  // namespace zw
