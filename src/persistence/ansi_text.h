#pragma once
// Conversions between the Windows-1252 code page of older project files, UTF-16LE and the
// UTF-8 that the program keeps in memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zw {

std::string Cp1252ToUtf8(std::string_view text);
// Characters that Windows-1252 cannot show become '?'.
std::string Utf8ToCp1252(std::string_view text);
// chars UTF-16 code units, little-endian; lone surrogates become U+FFFD.
std::string Utf16LeToUtf8(const std::uint8_t* units, std::size_t chars);
// Invalid sequences become U+FFFD, so every stored string is valid UTF-8.
std::string SanitizeUtf8(std::string_view text);

}  // namespace zw
