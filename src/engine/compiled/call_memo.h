#pragma once
// Values of user-function calls within one top-level evaluation, so that terms whose calls
// branch (a(x) = b(x) + b(x), b(x) = c(x) + c(x), ...) compute each distinct call once
// instead of once per path. A call is kept only when nothing it ran had an effect (every
// library function it called is known to be free of effects) and it read the evaluation's
// own constants, so running it again would give the same bytes. Beside the value each entry
// keeps how deep below its start the call's evaluations could reach: a reuse at a depth
// where that would pass the nesting bound runs the call again, which then aborts as it must.
#include <cstdint>
#include <cstring>
#include <memory>

#include "document/records.h"

namespace zw {

class CallMemo {
 public:
  struct Key {
    std::uint8_t Slot = 0;
    std::uint8_t Count = 0;  // 1: (x), 2: (x, family value)
    std::uint8_t X[10] = {};
    std::uint8_t Parameter[10] = {};
    friend bool operator==(const Key& a, const Key& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
  };
  struct Entry {
    Key Call;
    std::uint32_t Generation = 0;  // the evaluation that stored it; others are empty
    bool Undefined = false;
    std::int32_t Span = 0;
    Real Value = 0;
  };

  // A new top-level evaluation with its constant table: what earlier ones kept is forgotten.
  void Begin(const ConstantTable* constants) {
    if (++generation_ == 0) {  // wrapped: the stamps of old entries would come back
      for (std::size_t i = 0; i < capacity_; ++i) entries_[i].Generation = 0;
      generation_ = 1;
    }
    constants_ = constants;
    used_ = 0;
    deepest_ = 0;
    effects_ = false;
  }
  const ConstantTable* Constants() const { return constants_; }

  const Entry* Find(const Key& key) const {
    if (used_ == 0) return nullptr;
    for (std::size_t i = Hash(key) & (capacity_ - 1);; i = (i + 1) & (capacity_ - 1)) {
      const Entry& e = entries_[i];
      if (e.Generation != generation_) return nullptr;
      if (e.Call == key) return &e;
    }
  }
  void Store(const Key& key, Real value, bool undefined, std::int32_t span);

  // Effects and depth of what runs, gathered per call by the runner: Take* starts a call's
  // own account and returns the enclosing one, Restore merges the two again.
  void NoteEffect() { effects_ = true; }
  void NoteDepth(std::int32_t depth) {
    if (depth > deepest_) deepest_ = depth;
  }
  bool Effects() const { return effects_; }
  std::int32_t Deepest() const { return deepest_; }
  bool TakeEffects() {
    const bool e = effects_;
    effects_ = false;
    return e;
  }
  std::int32_t TakeDeepest() {
    const std::int32_t d = deepest_;
    deepest_ = 0;
    return d;
  }
  void Restore(bool effects, std::int32_t deepest) {
    effects_ = effects_ || effects;
    NoteDepth(deepest);
  }

 private:
  // Entries at most, so that one evaluation's memory stays small; calls past it just run.
  static constexpr std::size_t kMaxEntries = std::size_t{1} << 16;

  static std::size_t Hash(const Key& key) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&key);
    for (std::size_t i = 0; i < sizeof key; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  void Grow();

  std::unique_ptr<Entry[]> entries_;
  std::size_t capacity_ = 0;  // a power of two, kept at least twice the entries used
  std::size_t used_ = 0;
  std::uint32_t generation_ = 0;
  const ConstantTable* constants_ = nullptr;
  std::int32_t deepest_ = 0;
  bool effects_ = false;
};

}  // namespace zw
