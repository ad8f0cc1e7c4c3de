#pragma once
// The fault flags that make a combination step undefined (invalid operation, division by
// zero, overflow), read and cleared directly: the compiled evaluation tests them once per
// evaluation scope rather than around every step. The steps run on the x87 unit, but the C
// library's logarithm and exponential may raise theirs in the SSE status register, so both
// are read.
#include <cstdint>

namespace zw {

inline constexpr std::uint32_t kFaultMask = 0x01 | 0x04 | 0x08;  // invalid, zero divide, overflow

// The memory clobbers keep every value stored before a test computed before it.
inline std::uint32_t X87Flags() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=am"(status) : : "memory");
  return status;
}

inline std::uint32_t SseFlags() {
  std::uint32_t status;
  asm volatile("stmxcsr %0" : "=m"(status) : : "memory");
  return status;
}

// withSse: whether an evaluation may have reached the C library. Reading the SSE status is
// as slow as reading the x87 one; arithmetic of the evaluation itself never raises it.
inline bool FaultRaised(bool withSse = true) {
  const std::uint32_t flags = withSse ? X87Flags() | SseFlags() : X87Flags();
  return (flags & kFaultMask) != 0;
}

// Clears every exception flag of both units (the SSE ones only when a fault is among them:
// writing the control register is slow).
inline void ClearFlags() {
  asm volatile("fnclex" : : : "memory");
  std::uint32_t sse = SseFlags();
  if ((sse & kFaultMask) != 0) {
    sse &= ~std::uint32_t{0x3F};
    asm volatile("ldmxcsr %0" : : "m"(sse) : "memory");
  }
}

// Tests, and clears when a fault had been raised.
inline bool TakeFault(bool withSse = true) {
  if (!FaultRaised(withSse)) return false;
  ClearFlags();
  return true;
}

}  // namespace zw
