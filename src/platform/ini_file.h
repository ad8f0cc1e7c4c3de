#pragma once
// A small INI profile file: sections of key=value lines, names compared case-insensitively,
// every write goes to the file at once unless writes are deferred. Lines it does not understand are kept as they are.
// Sections and keys are indexed once, so a lookup costs the same in a file of any length.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zw {

class IniFile {
 public:
  // Reads path; a missing or unreadable file (or an empty path) reads as empty.
  explicit IniFile(std::string path);

  const std::string& Path() const { return path_; }

  // A section exists when it holds at least one key.
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;

  std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
  // Decimal, or hexadecimal after "0x", "0X" or "$"; values that do not parse give the default.
  // Hexadecimal values up to 0xFFFFFFFF wrap into the signed range (colours).
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t fallback) const;
  // An integer; any non-zero value is true.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  // A decimal number with "." (optional exponent); empty or unreadable gives the default.
  double ReadFloat(std::string_view section, std::string_view key, double fallback) const;

  // Each write updates the file immediately; false when the file cannot be written.
  // After DeferWrites the writes only change what this object holds (and return true) until
  // Commit stores all of them at once, so a save of many keys rewrites the file once.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, std::int64_t value);
  bool EraseSection(std::string_view section);
  void DeferWrites() { deferred_ = true; }
  // Stores what the deferred writes changed and ends deferring; false when the file cannot
  // be written (it then stays as it was).
  bool Commit();

  // The text the file holds now.
  std::string Text() const;

 private:
  struct Line {
    std::string raw;  // the line as read, for lines that are not key=value
    std::string key;
    std::string value;
    bool isEntry = false;
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };

  struct LineRef {
    std::size_t section;
    std::size_t line;
  };
  // Everything under one case-folded section name (a hand-edited file may repeat a section).
  struct SectionIndex {
    std::vector<std::size_t> sections;               // in file order
    std::unordered_map<std::string, LineRef> keys;   // case-folded key: its first entry
  };

  Line* FindEntry(std::string_view section, std::string_view key);
  const Line* FindEntry(std::string_view section, std::string_view key) const;
  void Reindex();
  bool Store() const;
  bool StoreUnlessDeferred() const { return deferred_ || Store(); }

  std::string path_;
  std::vector<Line> preamble_;  // lines before the first section
  std::vector<Section> sections_;
  std::unordered_map<std::string, SectionIndex> index_;  // case-folded section name
  bool deferred_ = false;
};

// Integer text as the profile file reads it; nullopt when it does not parse.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);
// Decimal number text as the profile file reads it; nullopt when it does not parse.
std::optional<double> ParseIniFloat(std::string_view text);

}  // namespace zw
