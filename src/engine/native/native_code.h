#pragma once
// Machine code of one program, in memory of its own that is executable and not writable.
// One evaluates the program at *x; Bulk (only for programs without calls) evaluates it for
// count x values and returns how many it did before one that needs the interpreter. Both
// read the constants and the family value in place (paramIndex: the constant the family
// parameter stands for, -1 for none) and give a status per x: defined or undefined exactly
// as the flat form, or resume: the interpreter goes on from the frame's ResumeAt (from the
// start for a program without calls) with the buffers and argument slots in the frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/real.h"

namespace zw {

enum NativeStatus : unsigned char { kNativeDefined = 0, kNativeUndefined = 1, kNativeResume = 2 };

struct NativeFrame;  // flat/flat_form.h

class NativeCode {
 public:
  using OneFn = Real (*)(const Real* x, const Real* constants, const Real* paramValue,
                         int paramIndex, unsigned char* status, NativeFrame* frame);
  using BulkFn = std::size_t (*)(const Real* xs, const Real* constants, const Real* paramValue,
                                 int paramIndex, Real* values, unsigned char* status,
                                 std::size_t count);

  static constexpr std::size_t kNoEntry = ~std::size_t{0};

  // nullptr when the memory cannot be had or made executable. bulkEntry may be kNoEntry.
  static std::unique_ptr<NativeCode> Load(const std::vector<std::uint8_t>& code,
                                          std::size_t oneEntry, std::size_t bulkEntry);
  ~NativeCode();
  NativeCode(const NativeCode&) = delete;
  NativeCode& operator=(const NativeCode&) = delete;

  OneFn One() const { return one_; }
  BulkFn Bulk() const { return bulk_; }  // nullptr for a program with calls

 private:
  NativeCode() = default;
  void* memory_ = nullptr;
  std::size_t size_ = 0;
  OneFn one_ = nullptr;
  BulkFn bulk_ = nullptr;
};

}  // namespace zw
