#pragma once
// Bounds of one top-level evaluation, shared by every nested evaluation it makes: how deep
// evaluations nest and how many user-function calls it makes. Passing either bound aborts the
// whole evaluation; from then on every nested evaluation is undefined at once, so functions
// that call each other in a cycle end quickly however wide their calls fan out.
#include <cstdint>

namespace zw {

// Nested evaluation activations below the top-level call (depth 0). Sized so that the
// deepest chain fits a 2 MB thread stack also in the sanitizer build.
inline constexpr int kMaxEvalDepth = 1000;
// User-function calls per top-level evaluation.
inline constexpr std::uint32_t kMaxUserCalls = 1'000'000;

// Evaluations on this thread that the call bound has cut off so far: a caller compares the
// count before and after its evaluations to learn whether any was cut off there.
inline thread_local std::uint64_t callBoundCutOffs = 0;

class EvalGuard {
 public:
  // Whether an evaluation at this depth may run; false once the evaluation is aborted.
  bool Admit(int depth) {
    if (aborted_) return false;
    if (depth > kMaxEvalDepth) aborted_ = true;
    return !aborted_;
  }
  // Whether one more user-function call may run; false once the evaluation is aborted.
  bool AdmitUserCall() { return AdmitUserCalls(1); }
  // The same for count calls at once (those a flat form runs in place).
  bool AdmitUserCalls(std::uint32_t count) {
    if (aborted_) return false;
    userCalls_ += count;
    if (userCalls_ > kMaxUserCalls) {
      aborted_ = true;
      ++callBoundCutOffs;
    }
    return !aborted_;
  }
  bool Aborted() const { return aborted_; }

 private:
  std::uint64_t userCalls_ = 0;
  bool aborted_ = false;
};

}  // namespace zw
