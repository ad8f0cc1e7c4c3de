#pragma once
// ShortenText with the canvas first, as the lists of the view's dialogs call it; the cutting
// itself (UTF-8 aware, "..." at the end) is the one of platform/shorten_text.h.
#include <cstdint>
#include <string>

#include "platform/shorten_text.h"

namespace zw {

// The text itself when it is not wider than maxWidth in the canvas's current font; otherwise
// the longest prefix of at most (length - 2) characters that fits together with "...",
// followed by "..." (just "..." when no prefix fits).
inline std::string ShortenText(Canvas& canvas, const std::string& text, std::int32_t maxWidth) {
  return ShortenText(text, maxWidth, canvas);
}

}  // namespace zw
