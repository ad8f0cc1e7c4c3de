#pragma once
// A text cut at its end and followed by "..." so that it fits a width in some font; used
// where a list or a printed page has less room than the text needs. Plain C++.
#include <cstdint>
#include <functional>
#include <string>

namespace zw {

class Canvas;

// The text itself when it is not wider than maxWidth; otherwise the longest prefix of at
// most length - 2 characters that fits together with "...", followed by "...". Characters
// are UTF-8 code points; width measures a text in the font in question.
std::string ShortenText(const std::string& text, std::int32_t maxWidth,
                        const std::function<std::int32_t(const std::string&)>& width);
// The same, measured in the canvas's current font.
std::string ShortenText(const std::string& text, std::int32_t maxWidth, Canvas& canvas);

}  // namespace zw
