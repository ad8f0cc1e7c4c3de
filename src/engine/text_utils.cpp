#include "engine/text_utils.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "document/numbers.h"

namespace zw {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsLetter(c) || c == '_'; }
char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Not part of a longer name before it (a digit may stand there: 2a is a product).
bool FreeBefore(std::string_view text, std::size_t p) {
  return p == 0 || !IsNameChar(text[p - 1]);
}

bool IsStandalone(std::string_view text, std::size_t p) {
  if (!FreeBefore(text, p)) return false;
  if (p + 1 == text.size()) return true;
  const char next = text[p + 1];
  return next != '(' && !IsDigit(next) && !IsNameChar(next);
}

int FindStandalone(std::string_view text, char letter) {
  for (std::size_t p = 0; p < text.size(); ++p)
    if (text[p] == letter && IsStandalone(text, p)) return static_cast<int>(p) + 1;
  return -1;
}

bool InsertBare(std::string_view text, std::size_t p, bool allowBare, Real value) {
  const bool negative = value < 0;
  const bool atStart = p == 0;
  const bool atEnd = p + 1 == text.size();
  return allowBare && (atStart || !IsDigit(text[p - 1])) &&
         (!negative || atStart || text[p - 1] == '(') &&
         (!negative || atEnd || text[p + 1] != '^');
}

// For one text: which lower-case letters stand as calls with 2 or an odd number of
// arguments. Parentheses are matched with a stack, and the commas at depth 0 of each
// group are counted on the way, so every text is read once.
std::array<bool, 26> CalledLetters(std::string_view text) {
  struct Open {
    std::size_t Pos;
    std::size_t Commas;
  };
  std::vector<Open> open;
  std::array<bool, 26> called{};
  for (std::size_t p = 0; p < text.size(); ++p) {
    const char c = text[p];
    if (c == '(') {
      open.push_back({p, 0});
    } else if (c == ',') {
      if (!open.empty()) ++open.back().Commas;
    } else if (c == ')' && !open.empty()) {
      const Open group = open.back();
      open.pop_back();
      if (group.Pos == 0) continue;
      const std::size_t at = group.Pos - 1;
      const char letter = text[at];
      const std::size_t count = group.Commas + 1;
      if (letter >= 'a' && letter <= 'z' && FreeBefore(text, at) &&
          (count == 2 || count % 2 == 1))
        called[letter - 'a'] = true;
    }
  }
  return called;
}

void Follow(const std::array<std::string, 26>& texts, std::uint32_t f,
            const TFunctionArray& initial, TFunctionArray& list, bool& cycle) {
  const std::string& text = texts[f];
  if (text.size() <= 2) return;
  const std::array<bool, 26> called = CalledLetters(text);
  for (std::uint32_t slot = 0; slot < 26 && !cycle; ++slot) {
    if (!called[slot]) continue;
    if (Contains(slot, initial)) {
      cycle = true;
      return;
    }
    if (Contains(slot, list)) continue;
    list.push_back(slot);
    Follow(texts, slot, initial, list, cycle);
  }
}

}  // namespace

int FindStandaloneLetter(std::string_view text, char letter) {
  const int lower = FindStandalone(text, LowerCase(letter));
  return lower != -1 ? lower : FindStandalone(text, UpperCase(letter));
}

std::string SubstituteLetter(std::string_view text, char letter, bool allowBare, Real value) {
  // Every occurrence is judged in the original text, so that the written numbers (which may
  // hold an E) are never searched again.
  const char lower = LowerCase(letter);
  const char upper = UpperCase(letter);
  // The number reads back to the very value (the general format would write 1E-5, which
  // reads as 1*E-5). Only a plain decimal may stand bare; a form such as 1/2^16 or 0*(-1)
  // always gets parentheses.
  const std::string number = FormatReadBack(value);
  const bool plain = number.find_first_not_of("-0123456789.") == std::string::npos;
  std::string out;
  out.reserve(text.size());
  for (std::size_t p = 0; p < text.size(); ++p) {
    const char c = text[p];
    if ((c == lower || c == upper) && IsLetter(c) && IsStandalone(text, p)) {
      if (plain && InsertBare(text, p, allowBare, value))
        out += number;
      else
        out += "(" + number + ")";
    } else {
      out += c;
    }
  }
  return out;
}

void CollectDependencies(const std::array<std::string, 26>& texts, int f, TFunctionArray& list,
                         bool& cycle) {
  cycle = false;
  if (f < 0 || f >= 26) return;
  const TFunctionArray initial = list;
  Follow(texts, static_cast<std::uint32_t>(f), initial, list, cycle);
}

bool HasCycle(const std::array<std::string, 26>& texts, int f) {
  TFunctionArray list{static_cast<std::uint32_t>(f)};
  bool cycle = false;
  CollectDependencies(texts, f, list, cycle);
  return cycle;
}

bool Contains(std::uint32_t slot, const TFunctionArray& list) {
  return std::find(list.begin(), list.end(), slot) != list.end();
}

}  // namespace zw
