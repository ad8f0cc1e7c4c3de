#pragma once
// Matching parentheses of one text, found once, so that scanning a piece can step over a
// parenthesised part at once instead of reading it again at every nesting level.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zw {

class ParenMatches {
 public:
  explicit ParenMatches(std::string_view text);

  // For an opening parenthesis at `open` inside `within` (both views into the text this was
  // built for), the offset in `within` of its matching closing one; npos when it has none
  // there or the views are not into that text.
  std::size_t Match(std::string_view within, std::size_t open) const;

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::string_view text_;
  std::vector<std::uint32_t> close_;  // per position of an opening parenthesis
};

// Texts shorter than this are scanned directly: the table would cost more than it saves.
inline constexpr std::size_t kParenMatchMinLength = 256;

}  // namespace zw
