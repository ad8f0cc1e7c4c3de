#pragma once
// Writes the tagged value stream of project files into a byte sink, through a buffer.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/real.h"

namespace zw {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all bytes or throws FileError.
  virtual void Write(const std::uint8_t* data, std::size_t size) = 0;
};

class MemorySink : public ByteSink {
 public:
  void Write(const std::uint8_t* data, std::size_t size) override {
    bytes.insert(bytes.end(), data, data + size);
  }
  std::vector<std::uint8_t> bytes;
};

class TaggedWriter {
 public:
  explicit TaggedWriter(ByteSink& sink);

  void WriteInteger(std::int32_t value);
  void WriteBoolean(bool value);
  void WriteFloat(Real value);
  void WriteDate(double value);
  void WriteString(std::string_view utf8);
  void WriteChar(char c);
  void WriteListBegin();
  void WriteListEnd();
  void WriteRaw(const void* data, std::size_t size);
  // Hands the buffered bytes to the sink; call it at the end (it may throw).
  void Flush();

 private:
  void Put(std::uint8_t byte);

  ByteSink& sink_;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace zw
