#pragma once
// Whether n bytes are equal, without a library call for short texts (most terms are short):
// texts are compared at every evaluation (the cache's last key, the terms a program with
// user-function calls was built from).
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zw {

// The first and the last word of n >= sizeof(Word) bytes, which together cover them all.
template <typename Word>
bool SameEnds(const char* a, const char* b, std::size_t n) {
  Word a0, a1, b0, b1;
  std::memcpy(&a0, a, sizeof(Word));
  std::memcpy(&b0, b, sizeof(Word));
  std::memcpy(&a1, a + n - sizeof(Word), sizeof(Word));
  std::memcpy(&b1, b + n - sizeof(Word), sizeof(Word));
  return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

inline bool SameBytes(const char* a, const char* b, std::size_t n) {
  if (n > 16) return std::memcmp(a, b, n) == 0;
  if (n >= 8) return SameEnds<std::uint64_t>(a, b, n);
  if (n >= 4) return SameEnds<std::uint32_t>(a, b, n);
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace zw
