#include "output/qt/large_pages.h"

#include <sys/mman.h>

namespace zw {

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
}

LargePages MapLargePages(std::size_t size) {
  // Below a megabyte the faults saved do not pay for the mapping.
  if (size < kLargePage / 2 || size > SIZE_MAX - 2 * kLargePage) return {};
  const std::size_t rounded = (size + kLargePage - 1) / kLargePage * kLargePage;
  // One large page more than needed, so the start can move to a 2 MB boundary: a
  // misaligned start leaves the first and last megabytes in small pages.
  const std::size_t mapped = rounded + kLargePage;
  void* memory = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return {};
  auto* const begin = static_cast<std::uint8_t*>(memory);
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(begin);
  const std::size_t head = (kLargePage - address % kLargePage) % kLargePage;
  if (head > 0) ::munmap(begin, head);
  const std::size_t tail = mapped - head - rounded;
  if (tail > 0) ::munmap(begin + head + rounded, tail);
  ::madvise(begin + head, rounded, MADV_HUGEPAGE);
  return {begin + head, rounded};
}

void UnmapLargePages(const LargePages& pages) {
  if (pages.data != nullptr) ::munmap(pages.data, pages.size);
}

LargePageBuffer::LargePageBuffer(std::size_t size) : pages_(MapLargePages(size)) {
  data_ = pages_.data != nullptr ? static_cast<std::uint8_t*>(pages_.data) : new std::uint8_t[size];
}

LargePageBuffer::~LargePageBuffer() {
  if (pages_.data != nullptr)
    UnmapLargePages(pages_);
  else
    delete[] data_;
}

}  // namespace zw
