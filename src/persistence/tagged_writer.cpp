#include "persistence/tagged_writer.h"

#include "persistence/tagged_tags.h"

namespace zw {
namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

TaggedWriter::TaggedWriter(ByteSink& sink) : sink_(sink) { buffer_.reserve(kBufferSize); }

void TaggedWriter::Flush() {
  if (buffer_.empty()) return;
  sink_.Write(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void TaggedWriter::Put(std::uint8_t byte) {
  if (buffer_.size() >= kBufferSize) Flush();
  buffer_.push_back(byte);
}

void TaggedWriter::WriteRaw(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (size >= kBufferSize) {
    Flush();
    sink_.Write(bytes, size);
    return;
  }
  if (buffer_.size() + size > kBufferSize) Flush();
  buffer_.insert(buffer_.end(), bytes, bytes + size);
}

void TaggedWriter::WriteInteger(std::int32_t value) {
  std::uint32_t u = static_cast<std::uint32_t>(value);
  int bytes = 4;
  std::uint8_t tag = kTagInt32;
  if (value >= -128 && value <= 127) bytes = 1, tag = kTagInt8;
  else if (value >= -32768 && value <= 32767) bytes = 2, tag = kTagInt16;
  Put(tag);
  for (int i = 0; i < bytes; ++i) Put(static_cast<std::uint8_t>(u >> (8 * i)));
}

void TaggedWriter::WriteBoolean(bool value) { Put(value ? kTagTrue : kTagFalse); }

void TaggedWriter::WriteFloat(Real value) {
  std::uint8_t bytes[10];
  StoreReal10(value, bytes);
  Put(kTagExtended);
  WriteRaw(bytes, 10);
}

void TaggedWriter::WriteDate(double value) {
  Put(kTagDate);
  WriteRaw(&value, 8);
}

void TaggedWriter::WriteString(std::string_view utf8) {
  bool high = false;
  for (char c : utf8) high = high || static_cast<unsigned char>(c) >= 0x80;
  auto putLength32 = [&](std::size_t n) {
    std::uint32_t l = static_cast<std::uint32_t>(n);
    WriteRaw(&l, 4);
  };
  if (high) {
    Put(kTagUtf8String);
    putLength32(utf8.size());
  } else if (utf8.size() <= 255) {
    Put(kTagString);
    Put(static_cast<std::uint8_t>(utf8.size()));
  } else {
    Put(kTagLongString);
    putLength32(utf8.size());
  }
  WriteRaw(utf8.data(), utf8.size());
}

void TaggedWriter::WriteChar(char c) { WriteString(std::string_view(&c, 1)); }

void TaggedWriter::WriteListBegin() { Put(kTagListBegin); }
void TaggedWriter::WriteListEnd() { Put(kTagListEnd); }

}  // namespace zw
