#include "engine/compiled/cache.h"

#include <utility>

#include "engine/compiled/compiler.h"

namespace zw {

ProgramCache::Handle& ProgramCache::Handle::operator=(Handle&& other) noexcept {
  if (this != &other) {
    Reset();
    program_ = std::exchange(other.program_, nullptr);
    pins_ = std::exchange(other.pins_, nullptr);
    owned_ = std::move(other.owned_);
  }
  return *this;
}

void ProgramCache::Handle::Reset() {
  if (pins_ != nullptr) --*pins_;
  pins_ = nullptr;
  program_ = nullptr;
  owned_.reset();
}

ProgramCache::ProgramCache(std::size_t maxEntries, std::size_t maxBytes)
    : maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxBytes_(maxBytes) {
  for (std::uint32_t& memo : slotMemo_) memo = kNone;
}

ProgramCache::Handle ProgramCache::Get(std::string_view text) {
  if (PeekLast(text) != nullptr) return Pin(last_);
  if (const auto found = map_.find(text); found != map_.end()) {
    SetLast(found->second);
    MakeNewest(last_);
    Remeasure(last_);
    return Pin(last_);
  }
  auto program = std::make_unique<CompiledProgram>(CompileExpression(text, 0));
  const std::size_t bytes = program->Bytes() + text.size() + sizeof(Entry);
  if (bytes > maxBytes_) {
    // Too large to keep: the caller owns it for this evaluation only.
    SetLast(kNone);
    Handle handle;
    handle.owned_ = std::move(program);
    handle.program_ = handle.owned_.get();
    return handle;
  }
  SetLast(Insert(text, std::move(program), bytes));
  return Pin(last_);
}

CompiledProgram* ProgramCache::PeekMap(std::string_view text) {
  const auto found = map_.find(text);
  if (found == map_.end()) return nullptr;
  SetLast(found->second);
  MakeNewest(last_);
  Remeasure(last_);
  return lastProgram_;
}

void ProgramCache::Remeasure(std::uint32_t index) {
  Entry& entry = entries_[index];
  if (!entry.Program->UserCalls) return;
  const std::size_t bytes = entry.Program->Bytes() + entry.Key.size() + sizeof(Entry);
  bytes_ = bytes_ - entry.Bytes + bytes;
  entry.Bytes = bytes;
}

void ProgramCache::SetLast(std::uint32_t index) {
  // The program looked up last has run since: measured before another takes its place.
  if (last_ != kNone && last_ != index && entries_[last_].Program) Remeasure(last_);
  last_ = index;
  const Entry* entry = index == kNone ? nullptr : &entries_[index];
  lastKey_ = entry ? entry->Key.data() : nullptr;
  lastSize_ = entry ? entry->Key.size() : 0;
  lastProgram_ = entry ? entry->Program.get() : nullptr;
}

ProgramCache::Handle ProgramCache::GetTerm(int slot, std::string_view term) {
  std::uint32_t& memo = slotMemo_[slot];
  if (Holds(memo, term)) {
    MakeNewest(memo);
    Remeasure(memo);
    return Pin(memo);
  }
  Handle handle = Get(term);
  memo = last_;
  return handle;
}

ProgramCache::Handle ProgramCache::Pin(std::uint32_t index) {
  Entry& entry = entries_[index];
  ++entry.Pins;
  Handle handle;
  handle.program_ = entry.Program.get();
  handle.pins_ = &entry.Pins;
  return handle;
}

std::uint32_t ProgramCache::Insert(std::string_view text,
                                   std::unique_ptr<CompiledProgram> program,
                                   std::size_t bytes) {
  EvictFor(bytes);
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& entry = entries_[index];
  entry.Key.assign(text);
  entry.Program = std::move(program);
  entry.Bytes = bytes;
  entry.Pins = 0;
  bytes_ += bytes;
  map_.emplace(entry.Key, index);
  MakeNewest(index);
  return index;
}

// Pinned programs are running: they stay, even when that leaves the cache above its bounds
// for the moment (at most one program per nested call is pinned).
void ProgramCache::EvictFor(std::size_t bytes) {
  std::uint32_t candidate = oldest_;
  while (candidate != kNone && (map_.size() >= maxEntries_ || bytes_ + bytes > maxBytes_)) {
    const std::uint32_t newer = entries_[candidate].Newer;
    Entry& entry = entries_[candidate];
    if (entry.Pins == 0) {
      if (candidate == last_) SetLast(kNone);
      Unlink(candidate);
      map_.erase(entry.Key);
      bytes_ -= entry.Bytes;
      entry.Program.reset();
      std::string().swap(entry.Key);
      free_.push_back(candidate);
    }
    candidate = newer;
  }
}

void ProgramCache::MakeNewest(std::uint32_t index) {
  if (index == newest_) return;
  Unlink(index);
  Entry& entry = entries_[index];
  entry.Older = newest_;
  entry.Newer = kNone;
  if (newest_ != kNone) entries_[newest_].Newer = index;
  newest_ = index;
  if (oldest_ == kNone) oldest_ = index;
}

void ProgramCache::Unlink(std::uint32_t index) {
  Entry& entry = entries_[index];
  const bool linked = entry.Newer != kNone || entry.Older != kNone || newest_ == index;
  if (!linked) return;
  if (entry.Newer != kNone) entries_[entry.Newer].Older = entry.Older;
  else newest_ = entry.Older;
  if (entry.Older != kNone) entries_[entry.Older].Newer = entry.Newer;
  else oldest_ = entry.Newer;
  entry.Newer = entry.Older = kNone;
}

}  // namespace zw
