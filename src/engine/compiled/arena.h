#pragma once
// Memory for the argument arrays and bound constants of calls: reserved and released in
// nesting order, kept between evaluations, so that an evaluation allocates nothing once warm.
#include <cstddef>
#include <memory>
#include <vector>

#include "document/real.h"

namespace zw {

class ValueArena {
 public:
  struct Mark {
    std::size_t Chunk = 0;
    std::size_t Used = 0;
  };

  // count slots; mark receives what Release needs to give them back.
  Real* Reserve(std::size_t count, Mark& mark) {
    mark = Mark{chunk_, used_};
    while (chunk_ < chunks_.size() && chunks_[chunk_].Size - used_ < count) {
      ++chunk_;
      used_ = 0;
    }
    if (chunk_ == chunks_.size()) {
      const std::size_t size = count > kChunkSlots ? count : kChunkSlots;
      chunks_.push_back(Chunk{std::make_unique<Real[]>(size), size});
    }
    Real* slots = chunks_[chunk_].Data.get() + used_;
    used_ += count;
    return slots;
  }

  void Release(const Mark& mark) {
    chunk_ = mark.Chunk;
    used_ = mark.Used;
  }

 private:
  static constexpr std::size_t kChunkSlots = 4096;
  struct Chunk {
    std::unique_ptr<Real[]> Data;
    std::size_t Size = 0;
  };
  std::vector<Chunk> chunks_;
  std::size_t chunk_ = 0;
  std::size_t used_ = 0;
};

}  // namespace zw
