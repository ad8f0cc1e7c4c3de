#pragma once
// Compiled programs cached by text, one cache per thread, so that evaluations on several
// threads share nothing mutable. Bounded in entries and in bytes; the least recently used
// program goes first. A program stays alive while a handle holds it, also when it is
// evicted meanwhile (a called term may compile others while its caller runs).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/compiled/program.h"
#include "engine/compiled/same_bytes.h"

namespace zw {

class ProgramCache {
 public:
  static constexpr std::size_t kDefaultMaxEntries = 4096;
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{8} << 20;  // per thread

  explicit ProgramCache(std::size_t maxEntries = kDefaultMaxEntries,
                        std::size_t maxBytes = kDefaultMaxBytes);
  ProgramCache(const ProgramCache&) = delete;
  ProgramCache& operator=(const ProgramCache&) = delete;

  class Handle {
   public:
    Handle() = default;
    Handle(Handle&& other) noexcept { *this = std::move(other); }
    Handle& operator=(Handle&& other) noexcept;
    ~Handle() { Reset(); }
    CompiledProgram& operator*() const { return *program_; }
    CompiledProgram* operator->() const { return program_; }

   private:
    friend class ProgramCache;
    void Reset();
    CompiledProgram* program_ = nullptr;
    int* pins_ = nullptr;                      // of a cached program
    std::unique_ptr<CompiledProgram> owned_;  // a program too large to keep
  };

  // The program of a level-0 evaluation of text, compiled on a miss.
  Handle Get(std::string_view text);
  // The cached program of text without pinning it, nullptr when there is none: valid until
  // the cache is used again, so only for a run that compiles and looks up nothing else.
  CompiledProgram* Peek(std::string_view text) {
    if (CompiledProgram* last = PeekLast(text)) return last;
    return PeekMap(text);
  }
  // The same, only when text is the one looked up last.
  CompiledProgram* PeekLast(std::string_view text) const {
    if (lastProgram_ != nullptr && lastSize_ == text.size() &&
        SameBytes(lastKey_, text.data(), text.size()))
      return lastProgram_;
    return nullptr;
  }
  // The same for the term of a user-function slot, through a memo per slot.
  Handle GetTerm(int slot, std::string_view term);

  std::size_t Entries() const { return map_.size(); }
  std::size_t Bytes() const { return bytes_; }
  std::size_t MaxEntries() const { return maxEntries_; }
  std::size_t MaxBytes() const { return maxBytes_; }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  struct Entry {
    std::string Key;
    std::unique_ptr<CompiledProgram> Program;
    std::size_t Bytes = 0;
    int Pins = 0;
    std::uint32_t Newer = kNone;  // towards the most recently used
    std::uint32_t Older = kNone;
  };

  Handle Pin(std::uint32_t index);
  // A program with user-function calls grows when its flat form is built at its first run:
  // its size is taken again whenever it is looked up.
  void Remeasure(std::uint32_t index);
  void SetLast(std::uint32_t index);
  CompiledProgram* PeekMap(std::string_view text);
  std::uint32_t Insert(std::string_view text, std::unique_ptr<CompiledProgram> program,
                       std::size_t bytes);
  void MakeNewest(std::uint32_t index);
  void Unlink(std::uint32_t index);
  void EvictFor(std::size_t bytes);
  bool Holds(std::uint32_t index, std::string_view text) const {
    if (index == kNone) return false;
    const Entry& entry = entries_[index];
    return entry.Key.size() == text.size() && entry.Program &&
           SameBytes(entry.Key.data(), text.data(), text.size());
  }

  std::size_t maxEntries_;
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  std::deque<Entry> entries_;  // stable addresses: the map's keys view the entries' texts
  std::vector<std::uint32_t> free_;
  std::unordered_map<std::string_view, std::uint32_t> map_;
  std::uint32_t newest_ = kNone;
  std::uint32_t oldest_ = kNone;
  std::uint32_t last_ = kNone;  // the entry looked up last, also held as its key and program
  const char* lastKey_ = nullptr;
  std::size_t lastSize_ = 0;
  CompiledProgram* lastProgram_ = nullptr;
  std::uint32_t slotMemo_[26];
};

}  // namespace zw
