#include "platform/ini_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/atomic_replace.h"
#include "platform/regular_file.h"

namespace zw {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Fold(std::string_view s) {
  std::string folded(s);
  for (char& c : folded) c = Lower(c);
  return folded;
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
  std::string content;
  int error = 0;
  ReadRegularFile(path_, content, error);  // what cannot be read reads as empty
  std::istringstream in(content);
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
  Reindex();
}

void IniFile::Reindex() {
  index_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    SectionIndex& index = index_[Fold(sections_[i].name)];
    index.sections.push_back(i);
    const std::vector<Line>& lines = sections_[i].lines;
    // The first section holding a key, and its first line with it, win.
    for (std::size_t j = 0; j < lines.size(); ++j)
      if (lines[j].isEntry) index.keys.try_emplace(Fold(lines[j].key), LineRef{i, j});
  }
}

const IniFile::Line* IniFile::FindEntry(std::string_view section, std::string_view key) const {
  auto s = index_.find(Fold(section));
  if (s == index_.end()) return nullptr;
  auto k = s->second.keys.find(Fold(key));
  if (k == s->second.keys.end()) return nullptr;
  return &sections_[k->second.section].lines[k->second.line];
}

IniFile::Line* IniFile::FindEntry(std::string_view section, std::string_view key) {
  return const_cast<Line*>(std::as_const(*this).FindEntry(section, key));
}

bool IniFile::SectionExists(std::string_view section) const {
  auto s = index_.find(Fold(section));
  return s != index_.end() && !s->second.keys.empty();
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
  if (Line* found = FindEntry(section, key)) {
    found->value = std::string(value);
    return StoreUnlessDeferred();
  }
  SectionIndex& index = index_[Fold(section)];
  if (index.sections.empty()) {
    index.sections.push_back(sections_.size());
    sections_.push_back(Section{std::string(section), {}});
  }
  const std::size_t target = index.sections.front();
  std::vector<Line>& lines = sections_[target].lines;
  index.keys.emplace(Fold(key), LineRef{target, lines.size()});
  lines.push_back(Line{{}, std::string(key), std::string(value), true});
  return StoreUnlessDeferred();
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, std::int64_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::EraseSection(std::string_view section) {
  const std::string folded = Fold(section);
  std::erase_if(sections_, [&](const Section& s) { return Fold(s.name) == folded; });
  Reindex();
  return StoreUnlessDeferred();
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

bool IniFile::Commit() {
  deferred_ = false;
  return Store();
}

bool IniFile::Store() const {
  if (path_.empty()) return false;
  // A crash or a full disk while writing never leaves a truncated settings file.
  return AtomicReplace(path_, Text()) == 0;
}

}  // namespace zw
