#include "persistence/tagged_reader.h"

#include <algorithm>
#include <cstring>

#include "persistence/ansi_text.h"
#include "persistence/file_error.h"
#include "persistence/tagged_tags.h"

namespace zw {

void ThrowInvalidValue() { throw FileError(kInvalidPropertyValue); }
void ThrowReadError() { throw FileError(kStreamReadError); }

std::size_t MemorySource::Read(std::uint8_t* dst, std::size_t size) {
  std::size_t n = std::min(size, size_ - pos_);
  if (n) std::memcpy(dst, data_ + pos_, n);
  pos_ += n;
  return n;
}

TaggedReader::TaggedReader(ByteSource& source, std::uint64_t totalSize)
    : source_(source), remaining_(totalSize), buffer_(64 * 1024) {}

void TaggedReader::Fill() {
  if (pos_ < end_) return;
  pos_ = 0;
  end_ = source_.Read(buffer_.data(), buffer_.size());
  if (end_ == 0) ThrowReadError();
}

void TaggedReader::ReadRaw(void* dst, std::size_t size) {
  if (size > remaining_) ThrowReadError();
  auto* out = static_cast<std::uint8_t*>(dst);
  while (size > 0) {
    Fill();
    std::size_t n = std::min(size, end_ - pos_);
    std::memcpy(out, buffer_.data() + pos_, n);
    pos_ += n;
    out += n;
    size -= n;
    remaining_ -= n;
  }
}

std::uint8_t TaggedReader::ReadTag() {
  std::uint8_t tag;
  ReadRaw(&tag, 1);
  return tag;
}

std::uint8_t TaggedReader::PeekTag() {
  if (remaining_ == 0) ThrowReadError();
  Fill();
  return buffer_[pos_];
}

void TaggedReader::RequireBytes(std::uint64_t count, std::uint64_t itemBytes) {
  if (itemBytes != 0 && count > remaining_ / itemBytes) ThrowReadError();
}

std::int64_t TaggedReader::ReadIntegerPayload(std::uint8_t tag, bool allowInt64) {
  std::uint8_t b[8] = {};
  switch (tag) {
    case kTagInt8: ReadRaw(b, 1); return static_cast<std::int8_t>(b[0]);
    case kTagInt16: {
      ReadRaw(b, 2);
      return static_cast<std::int16_t>(b[0] | (b[1] << 8));
    }
    case kTagInt32: {
      ReadRaw(b, 4);
      std::uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24);
      return static_cast<std::int32_t>(u);
    }
    case kTagInt64:
      if (allowInt64) {
        ReadRaw(b, 8);
        std::uint64_t u = 0;
        for (int i = 7; i >= 0; --i) u = (u << 8) | b[i];
        return static_cast<std::int64_t>(u);
      }
      break;
    default: break;
  }
  ThrowInvalidValue();
}

std::int32_t TaggedReader::ReadInteger() {
  return static_cast<std::int32_t>(ReadIntegerPayload(ReadTag(), false));
}

bool TaggedReader::ReadBoolean() { return ReadTag() == kTagTrue; }

Real TaggedReader::ReadFloat() {
  std::uint8_t tag = ReadTag();
  if (tag != kTagExtended) return static_cast<Real>(ReadIntegerPayload(tag, true));
  std::uint8_t bytes[10];
  ReadRaw(bytes, 10);
  return LoadReal10(bytes);
}

double TaggedReader::ReadDate() {
  std::uint8_t tag = ReadTag();
  if (tag != kTagDate) return static_cast<double>(ReadIntegerPayload(tag, true));
  double value;
  ReadRaw(&value, 8);
  return value;
}

std::string TaggedReader::ReadString() {
  std::uint8_t tag = ReadTag();
  std::uint32_t length = 0;
  switch (tag) {
    case kTagString: {
      std::uint8_t l;
      ReadRaw(&l, 1);
      length = l;
      break;
    }
    case kTagLongString:
    case kTagWideString:
    case kTagUtf8String: ReadRaw(&length, 4); break;
    default: ThrowInvalidValue();
  }
  std::uint64_t bytes = tag == kTagWideString ? std::uint64_t{length} * 2 : length;
  RequireBytes(bytes, 1);
  std::string raw(bytes, '\0');
  if (bytes) ReadRaw(raw.data(), bytes);
  if (tag == kTagWideString)
    return Utf16LeToUtf8(reinterpret_cast<const std::uint8_t*>(raw.data()), length);
  if (tag == kTagUtf8String) return SanitizeUtf8(raw);
  return Cp1252ToUtf8(raw);
}

char TaggedReader::ReadChar() {
  std::string s = ReadString();
  if (s.empty()) return 0;
  if (s.size() > 1) ThrowInvalidValue();  // also every character outside ASCII
  return s[0];
}

void TaggedReader::ReadListBegin() {
  if (ReadTag() != kTagListBegin) ThrowInvalidValue();
}

void TaggedReader::ReadListEnd() {
  if (ReadTag() != kTagListEnd) ThrowInvalidValue();
}

bool TaggedReader::EndOfList() { return PeekTag() == kTagListEnd; }

std::size_t TaggedReader::ReadCount(std::size_t minItemBytes) {
  std::int32_t count = ReadInteger();
  if (count < 0) ThrowInvalidValue();
  RequireBytes(static_cast<std::uint64_t>(count), minItemBytes);
  return static_cast<std::size_t>(count);
}

}  // namespace zw
