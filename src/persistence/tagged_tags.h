#pragma once
// Tag bytes of the tagged value stream.
#include <cstdint>

namespace zw {

inline constexpr std::uint8_t kTagListEnd = 0x00;
inline constexpr std::uint8_t kTagListBegin = 0x01;
inline constexpr std::uint8_t kTagInt8 = 0x02;
inline constexpr std::uint8_t kTagInt16 = 0x03;
inline constexpr std::uint8_t kTagInt32 = 0x04;
inline constexpr std::uint8_t kTagExtended = 0x05;
inline constexpr std::uint8_t kTagString = 0x06;
inline constexpr std::uint8_t kTagFalse = 0x08;
inline constexpr std::uint8_t kTagTrue = 0x09;
inline constexpr std::uint8_t kTagLongString = 0x0C;
inline constexpr std::uint8_t kTagDate = 0x11;
inline constexpr std::uint8_t kTagWideString = 0x12;
inline constexpr std::uint8_t kTagInt64 = 0x13;
inline constexpr std::uint8_t kTagUtf8String = 0x14;

}  // namespace zw
