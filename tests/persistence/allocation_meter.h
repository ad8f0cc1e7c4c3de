#pragma once
// Counts the bytes held through operator new in this test program (the global operators are
// replaced in allocation_meter.cpp), so a test can measure the peak memory of one call.
#include <cstddef>

namespace zw::test {

class AllocationMeter {
 public:
  AllocationMeter();  // starts at what is held now
  // Highest number of bytes held above the start since then.
  std::size_t PeakAboveStart() const;

 private:
  std::size_t start_;
};

}  // namespace zw::test
