#pragma once
// The fault flags that make a combination step undefined (invalid operation, division by
// zero, overflow), read and cleared directly: the compiled evaluation tests them once per
// evaluation scope rather than around every step. The steps run on the x87 unit, but the C
// library's logarithm and exponential may raise theirs in the SSE status register, so both
// are read.
#include <cstdint>

namespace zw {

inline constexpr std::uint32_t kFaultMask = 0x01 | 0x04 | 0x08;  // invalid, zero divide, overflow

// The memory clobbers keep every value stored before the test computed before it.
inline std::uint32_t RaisedFlags() {
  std::uint16_t x87;
  std::uint32_t sse;
  asm volatile("fnstsw %0" : "=am"(x87) : : "memory");
  asm volatile("stmxcsr %0" : "=m"(sse) : : "memory");
  return static_cast<std::uint32_t>(x87) | sse;
}

inline bool FaultRaised() { return (RaisedFlags() & kFaultMask) != 0; }

// Clears every exception flag of both units (the SSE ones only when a fault is among them:
// writing the control register is slow).
inline void ClearFlags() {
  asm volatile("fnclex" : : : "memory");
  std::uint32_t sse;
  asm volatile("stmxcsr %0" : "=m"(sse) : : "memory");
  if ((sse & kFaultMask) != 0) {
    sse &= ~std::uint32_t{0x3F};
    asm volatile("ldmxcsr %0" : : "m"(sse) : "memory");
  }
}

// Tests, and clears when a fault had been raised.
inline bool TakeFault() {
  if (!FaultRaised()) return false;
  ClearFlags();
  return true;
}

}  // namespace zw
