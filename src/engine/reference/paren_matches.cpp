#include "engine/reference/paren_matches.h"

#include <functional>

namespace zw {

ParenMatches::ParenMatches(std::string_view text) : text_(text), close_(text.size(), kNone) {
  if (text.size() >= kNone) return;  // offsets are 32-bit; larger texts go without a table
  std::vector<std::uint32_t> open;
  for (std::uint32_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') {
      open.push_back(i);
    } else if (text[i] == ')' && !open.empty()) {
      close_[open.back()] = i;
      open.pop_back();
    }
  }
}

std::size_t ParenMatches::Match(std::string_view within, std::size_t open) const {
  const std::less_equal<const char*> notAfter;
  if (!notAfter(text_.data(), within.data()) ||
      !notAfter(within.data() + within.size(), text_.data() + text_.size()))
    return std::string_view::npos;
  const std::size_t base = static_cast<std::size_t>(within.data() - text_.data());
  const std::uint32_t close = close_[base + open];
  if (close == kNone || close - base >= within.size()) return std::string_view::npos;
  return close - base;
}

}  // namespace zw
