#include "view/shorten_text.h"

#include <vector>

namespace zw {

std::string ShortenText(Canvas& canvas, const std::string& text, std::int32_t maxWidth) {
  if (canvas.TextSize(text).Width <= maxWidth) return text;
  // Byte offsets where each code point starts, and the end.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  const std::size_t characters = starts.size();
  starts.push_back(text.size());
  auto withDots = [&](std::size_t count) { return text.substr(0, starts[count]) + "..."; };
  // The widths grow with the prefix: search the longest one that fits.
  std::size_t fits = 0;
  std::size_t high = characters >= 2 ? characters - 2 : 0;
  while (fits < high) {
    const std::size_t mid = fits + (high - fits + 1) / 2;
    if (canvas.TextSize(withDots(mid)).Width <= maxWidth)
      fits = mid;
    else
      high = mid - 1;
  }
  return withDots(fits);
}

}  // namespace zw
