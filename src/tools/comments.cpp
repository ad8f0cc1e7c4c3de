#include "tools/comments.h"

#include <algorithm>

namespace zw {

namespace {

// One byte of a UTF-8 text in lower case: ASCII letters, and the second byte of the
// two-byte Latin-1 letters (U+00C0..U+00DE without U+00D7) after the lead byte 0xC3.
std::string Folded(std::string_view text) {
  std::string folded(text);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    auto c = static_cast<unsigned char>(folded[i]);
    if (c >= 'A' && c <= 'Z') {
      folded[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < folded.size()) {
      auto next = static_cast<unsigned char>(folded[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) folded[i + 1] = static_cast<char>(next + 32);
      ++i;
    }
  }
  return folded;
}

std::string Replaced(const std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, from.size(), from) == 0) {
      out += to;
      i += from.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

int FindComment(const std::vector<TComment>& comments, std::string_view key,
                std::string_view caption, bool ignoreCase) {
  const std::string wanted = ignoreCase ? Folded(caption) : std::string(caption);
  for (std::size_t i = 0; i < comments.size(); ++i) {
    const TComment& c = comments[i];
    if (c.Key == key && (ignoreCase ? Folded(c.Caption) : c.Caption) == wanted)
      return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> CommentKeys(const std::vector<TComment>& comments) {
  std::vector<std::string> keys = {"Allgemein", "Funktionen", "Konstanten", "Animationen"};
  for (const TComment& c : comments)
    if (std::find(keys.begin(), keys.end(), c.Key) == keys.end()) keys.push_back(c.Key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::optional<std::string> CommentRefusal(const std::vector<TComment>& comments, int index,
                                          const std::string& key, const std::string& caption) {
  if (key.empty()) return "Geben Sie den Schlüssel an, in dem der Kommentar gespeichert werden soll.";
  if (caption.empty()) return "Geben Sie eine Bezeichnung für den Kommentar an.";
  for (std::size_t i = 0; i < comments.size(); ++i) {
    if (static_cast<int>(i) != index && comments[i].Key == key && comments[i].Caption == caption)
      return "Ein Kommentar mit der Bezeichnung \"" + caption + "\" ist im Schlüssel \"" + key +
             "\" bereits vorhanden.";
  }
  return std::nullopt;
}

int StoreComment(std::vector<TComment>& comments, int index, const std::string& key,
                 const std::string& caption, const std::string& text, const std::string& author,
                 double date) {
  if (index < 0 || static_cast<std::size_t>(index) >= comments.size()) {
    comments.emplace_back();
    index = static_cast<int>(comments.size() - 1);
  }
  TComment& c = comments[static_cast<std::size_t>(index)];
  c.Key = key;
  c.Caption = caption;
  c.Text = text;
  c.Author = author;
  c.Date = date;
  return index;
}

std::string CommentTextForField(const std::string& text) { return Replaced(text, "\r\n", "\n"); }

std::string CommentTextFromField(const std::string& text) { return Replaced(text, "\n", "\r\n"); }

}  // namespace zw
