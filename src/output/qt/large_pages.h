#pragma once
// Buffers of several megabytes for one picture. Fresh memory costs a page fault per 4 KB
// page, which for an export picture is a good part of its time; in large pages it costs a
// handful where the system offers them.
#include <cstddef>
#include <cstdint>

namespace zw {

// Anonymous memory aligned to and rounded up to 2 MB, marked for large pages; data is null
// for less than a megabyte or when the mapping failed.
struct LargePages {
  void* data = nullptr;
  std::size_t size = 0;
};
LargePages MapLargePages(std::size_t size);
void UnmapLargePages(const LargePages& pages);

// An uninitialised byte buffer in large pages, on the heap when they cannot be mapped.
class LargePageBuffer {
 public:
  explicit LargePageBuffer(std::size_t size);
  ~LargePageBuffer();
  LargePageBuffer(const LargePageBuffer&) = delete;
  LargePageBuffer& operator=(const LargePageBuffer&) = delete;
  std::uint8_t* data() const { return data_; }

 private:
  LargePages pages_;
  std::uint8_t* data_;
};

}  // namespace zw
