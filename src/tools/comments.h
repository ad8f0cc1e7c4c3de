#pragma once
// The rules of a project's comments: finding one by key and caption, the keys offered for
// filing, checking and storing an edited comment, removing one. Plain C++.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/records.h"

namespace zw {

inline constexpr const char* kNewCommentStatus = "Neuer Kommentar; noch nicht gespeichert";

// The first comment in list order with exactly this key and this caption (compared exactly
// or ignoring letter case, ASCII and the Latin-1 letters such as Ä); -1 when there is none.
int FindComment(const std::vector<TComment>& comments, std::string_view key,
                std::string_view caption, bool ignoreCase);

// The keys a comment can be filed under: "Allgemein", "Funktionen", "Konstanten",
// "Animationen" and every other key in use, sorted.
std::vector<std::string> CommentKeys(const std::vector<TComment>& comments);

// Why comment index (or -1 for a new one) cannot be stored under key and caption, or
// nullopt when it can.
std::optional<std::string> CommentRefusal(const std::vector<TComment>& comments, int index,
                                          const std::string& key, const std::string& caption);

// Stores the fields into comment index, or appends a new comment for -1; returns its index.
int StoreComment(std::vector<TComment>& comments, int index, const std::string& key,
                 const std::string& caption, const std::string& text, const std::string& author,
                 double date);

// Texts of the comments use CR LF between lines; text fields use LF.
std::string CommentTextForField(const std::string& text);
std::string CommentTextFromField(const std::string& text);

}  // namespace zw
