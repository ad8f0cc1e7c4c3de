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

class EvalGuard {
 public:
  // Whether an evaluation at this depth may run; false once the evaluation is aborted.
  bool Admit(int depth) {
    if (aborted_) return false;
    if (depth > kMaxEvalDepth) aborted_ = true;
    return !aborted_;
  }
  // Whether one more user-function call may run; false once the evaluation is aborted.
  bool AdmitUserCall() {
    if (aborted_) return false;
    if (++userCalls_ > kMaxUserCalls) aborted_ = true;
    return !aborted_;
  }
  bool Aborted() const { return aborted_; }

 private:
  std::uint32_t userCalls_ = 0;
  bool aborted_ = false;
};

}  // namespace zw
