#include "platform/ini_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/atomic_replace.h"

namespace zw {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

int DigitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  return d < base ? d : -1;
}

std::size_t SkipDigits(std::string_view text, std::size_t i, std::size_t& digits) {
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  return i;
}

}  // namespace

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    int d = DigitValue(c, base);
    if (d < 0) return std::nullopt;
    value = value * base + d;
    if (value > 0xFFFFFFFFLL) return std::nullopt;
  }
  if (base == 16 && value > INT32_MAX) value -= 0x100000000LL;  // colours such as $FFFFFFFF
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<double> ParseIniFloat(std::string_view text) {
  text = Trim(text);
  // Plain decimal notation only: no hexadecimal floats, no "inf" or "nan".
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  i = SkipDigits(text, i, digits);
  if (i < text.size() && text[i] == '.') i = SkipDigits(text, i + 1, digits);
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t expDigits = 0;
    i = SkipDigits(text, i, expDigits);
    if (expDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = std::strtod(std::string(text).c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  std::ifstream in(path_, std::ios::binary);
  std::string lineText;
  while (in && std::getline(in, lineText)) {
    std::string_view t = Trim(lineText);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      sections_.push_back(Section{std::string(Trim(t.substr(1, t.size() - 2))), {}});
      continue;
    }
    if (t.empty()) continue;  // blank lines are written again between sections
    Line line;
    std::size_t eq = t.find('=');
    if (eq != std::string_view::npos && t.front() != ';' && !Trim(t.substr(0, eq)).empty()) {
      line.isEntry = true;
      line.key = std::string(Trim(t.substr(0, eq)));
      line.value = std::string(Trim(t.substr(eq + 1)));
    } else {
      line.raw = std::string(t);
    }
    (sections_.empty() ? preamble_ : sections_.back().lines).push_back(std::move(line));
  }
}

const IniFile::Line* IniFile::FindEntry(std::string_view section, std::string_view key) const {
  // A hand-edited file may repeat a section; the first one holding the key wins.
  for (const Section& s : sections_) {
    if (!EqualNoCase(s.name, section)) continue;
    for (const Line& line : s.lines)
      if (line.isEntry && EqualNoCase(line.key, key)) return &line;
  }
  return nullptr;
}

bool IniFile::SectionExists(std::string_view section) const {
  for (const Section& s : sections_) {
    if (!EqualNoCase(s.name, section)) continue;
    for (const Line& line : s.lines)
      if (line.isEntry) return true;
  }
  return false;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::optional<std::string> IniFile::ReadString(std::string_view section,
                                               std::string_view key) const {
  const Line* line = FindEntry(section, key);
  if (!line) return std::nullopt;
  return line->value;
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  const Line* line = FindEntry(section, key);
  return line ? ParseIniInteger(line->value).value_or(fallback) : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key,
                          double fallback) const {
  const Line* line = FindEntry(section, key);
  return line ? ParseIniFloat(line->value).value_or(fallback) : fallback;
}

bool IniFile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
  if (const Line* found = FindEntry(section, key)) {
    const_cast<Line*>(found)->value = std::string(value);
    return Store();
  }
  Section* target = nullptr;
  for (Section& s : sections_)
    if (!target && EqualNoCase(s.name, section)) target = &s;
  if (!target) target = &sections_.emplace_back(Section{std::string(section), {}});
  target->lines.push_back(Line{{}, std::string(key), std::string(value), true});
  return Store();
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, std::int64_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::EraseSection(std::string_view section) {
  std::erase_if(sections_, [&](const Section& s) { return EqualNoCase(s.name, section); });
  return Store();
}

std::string IniFile::Text() const {
  std::ostringstream out;
  auto writeLines = [&](const std::vector<Line>& lines) {
    for (const Line& line : lines) {
      if (line.isEntry) out << line.key << '=' << line.value << '\n';
      else out << line.raw << '\n';
    }
  };
  writeLines(preamble_);
  bool first = preamble_.empty();
  for (const Section& s : sections_) {
    if (!first) out << '\n';
    first = false;
    out << '[' << s.name << "]\n";
    writeLines(s.lines);
  }
  return out.str();
}

bool IniFile::Store() const {
  if (path_.empty()) return false;
  // A crash or a full disk while writing never leaves a truncated settings file.
  return AtomicReplace(path_, Text()) == 0;
}

}  // namespace zw
