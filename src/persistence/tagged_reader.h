#pragma once
// Reads the tagged value stream of project files from a byte source. Every failure throws
// FileError: "Ungültiger Eigenschaftswert" for a wrong tag or value (a boolean excepted, see
// ReadBoolean), "Stream-Lesefehler" for reading past the end. The total size is known, so counts can be checked before anything
// is allocated for them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/real.h"

namespace zw {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to size bytes; returns how many were read (0 at the end).
  virtual std::size_t Read(std::uint8_t* dst, std::size_t size) = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t Read(std::uint8_t* dst, std::size_t size) override;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

class TaggedReader {
 public:
  TaggedReader(ByteSource& source, std::uint64_t totalSize);

  std::uint64_t Remaining() const { return remaining_; }

  std::int32_t ReadInteger();
  // True exactly for the true tag; any other tag is taken, reads as false and takes no
  // payload, as files written elsewhere expect. Fails only past the end.
  bool ReadBoolean();
  Real ReadFloat();
  double ReadDate();
  std::string ReadString();  // UTF-8
  char ReadChar();           // one ASCII character; the empty string reads as 0
  void ReadListBegin();
  void ReadListEnd();
  bool EndOfList();  // the next tag is end-of-list (not consumed)

  // A count: negative fails as an invalid value, a count whose items (each at least
  // minItemBytes long) cannot fit into the rest of the file fails as a read error.
  std::size_t ReadCount(std::size_t minItemBytes);
  // Fails unless count items of itemBytes each fit into the rest of the file.
  void RequireBytes(std::uint64_t count, std::uint64_t itemBytes);

  void ReadRaw(void* dst, std::size_t size);
  template <typename Record>
  void ReadRecords(std::vector<Record>& out, std::size_t count) {
    RequireBytes(count, sizeof(Record));
    out.resize(count);
    if (count) ReadRaw(out.data(), count * sizeof(Record));
  }

 private:
  std::uint8_t ReadTag();
  std::uint8_t PeekTag();
  std::int64_t ReadIntegerPayload(std::uint8_t tag, bool allowInt64);
  void Fill();

  ByteSource& source_;
  std::uint64_t remaining_;
  std::vector<std::uint8_t> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

[[noreturn]] void ThrowInvalidValue();
[[noreturn]] void ThrowReadError();

}  // namespace zw
