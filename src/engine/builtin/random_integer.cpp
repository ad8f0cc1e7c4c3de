// Ran(n): a uniformly distributed integer k with 0 <= k <= n-1, from a generator per thread.
// For a fractional n these are the integers below trunc(n).
#include <sys/random.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "engine/builtin/arguments.h"

namespace zw::builtin {
namespace {

// xoshiro256**: small state, trivially destructible (no exit-time work in a loaded library).
class Generator {
 public:
  Generator() {
    std::uint64_t seed = 0;
    if (getrandom(&seed, sizeof seed, 0) != static_cast<ssize_t>(sizeof seed))
      seed = static_cast<std::uint64_t>(
                 std::chrono::steady_clock::now().time_since_epoch().count()) ^
             reinterpret_cast<std::uintptr_t>(this);
    for (std::uint64_t& word : state_) word = SplitMix(seed);
  }

  std::uint64_t Next() {
    const std::uint64_t result = Rotate(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotate(state_[3], 45);
    return result;
  }

  // Uniform in 0..bound-1 for bound >= 1 (multiply and reject).
  std::uint64_t Below(std::uint64_t bound) {
    unsigned __int128 product = static_cast<unsigned __int128>(Next()) * bound;
    if (static_cast<std::uint64_t>(product) < bound) {
      const std::uint64_t threshold = -bound % bound;
      while (static_cast<std::uint64_t>(product) < threshold)
        product = static_cast<unsigned __int128>(Next()) * bound;
    }
    return static_cast<std::uint64_t>(product >> 64);
  }

 private:
  static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static std::uint64_t SplitMix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::uint64_t state_[4];
};

long double RandomInteger(const Arguments& a) {
  constexpr long double kLargest = 0x1p64L;  // every result then fits 64 bits
  if (!a.Are(1)) return kNaN;
  const long double n = std::trunc(a.Value(0));
  if (!(n >= 1 && n <= kLargest)) return kNaN;
  thread_local Generator generator;
  if (n == kLargest) return static_cast<long double>(generator.Next());
  return static_cast<long double>(generator.Below(static_cast<std::uint64_t>(n)));
}

}  // namespace
}  // namespace zw::builtin

using namespace zw::builtin;

ZW_BUILTIN_PAIR(Ran, ran, RandomInteger)
