#pragma once
// A text cut at its end and followed by "..." so that it fits a width; used where lists and
// printed tables show texts in a fixed space.
#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace zw {

// The text itself when it is not wider than maxWidth in the canvas's current font; otherwise
// the longest prefix of at most (length - 2) characters that fits together with "...",
// followed by "..." (just "..." when no prefix fits). Characters are UTF-8 code points.
std::string ShortenText(Canvas& canvas, const std::string& text, std::int32_t maxWidth);

}  // namespace zw
