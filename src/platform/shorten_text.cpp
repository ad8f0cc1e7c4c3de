#include "platform/shorten_text.h"

#include <vector>

#include "platform/canvas.h"

namespace zw {

std::string ShortenText(const std::string& text, std::int32_t maxWidth,
                        const std::function<std::int32_t(const std::string&)>& width) {
  if (width(text) <= maxWidth) return text;
  // Byte offsets where the characters start, so a cut never splits a character.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  const std::size_t characters = starts.size();
  std::size_t keep = characters >= 2 ? characters - 2 : 0;
  auto prefix = [&](std::size_t n) { return text.substr(0, n < characters ? starts[n] : text.size()); };
  while (keep > 0 && width(prefix(keep) + "...") > maxWidth) --keep;
  return prefix(keep) + "...";
}

std::string ShortenText(const std::string& text, std::int32_t maxWidth, Canvas& canvas) {
  return ShortenText(text, maxWidth,
                     [&canvas](const std::string& t) { return canvas.TextSize(t).Width; });
}

}  // namespace zw
