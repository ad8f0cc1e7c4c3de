#include "engine/native/native_code.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace zw {

namespace {

// Mappings of native code alive in the process; beyond the bound programs stay interpreted,
// so that many threads with full caches cannot exhaust the process's mappings.
constexpr int kMaxLiveMappings = 2048;
std::atomic<int> liveMappings{0};

std::size_t PageSize() {
  const long size = sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

}  // namespace

std::unique_ptr<NativeCode> NativeCode::Load(const std::vector<std::uint8_t>& code,
                                             std::size_t oneEntry, std::size_t bulkEntry) {
  if (code.empty() || oneEntry >= code.size() ||
      (bulkEntry != kNoEntry && bulkEntry >= code.size()))
    return nullptr;
  if (liveMappings.fetch_add(1) >= kMaxLiveMappings) {
    liveMappings.fetch_sub(1);
    return nullptr;
  }
  const std::size_t page = PageSize();
  const std::size_t size = (code.size() + page - 1) / page * page;
  // Written while only writable, then only executable.
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    liveMappings.fetch_sub(1);
    return nullptr;
  }
  std::memcpy(memory, code.data(), code.size());
  if (mprotect(memory, size, PROT_READ | PROT_EXEC) != 0) {
    munmap(memory, size);
    liveMappings.fetch_sub(1);
    return nullptr;
  }
  std::unique_ptr<NativeCode> native(new NativeCode);
  native->memory_ = memory;
  native->size_ = size;
  auto* const base = static_cast<unsigned char*>(memory);
  native->one_ = reinterpret_cast<OneFn>(base + oneEntry);
  if (bulkEntry != kNoEntry) native->bulk_ = reinterpret_cast<BulkFn>(base + bulkEntry);
  return native;
}

NativeCode::~NativeCode() {
  munmap(memory_, size_);
  liveMappings.fetch_sub(1);
}

}  // namespace zw
