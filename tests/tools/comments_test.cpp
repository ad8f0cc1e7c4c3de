// Finding comments by key and caption and the keys offered for filing.
#include <gtest/gtest.h>

#include "tools/comments.h"

namespace zw {
namespace {

TEST(Comments, FindComparesTheKeyExactlyAndTheCaptionAsAsked) {
  const std::vector<TComment> comments = {
      {"Funktionen", "C(x)", "", "", 0, false}, {"Konstanten", "Ä", "", "", 0, false},
      {"Funktionen", "c(x)", "", "", 0, false}};
  EXPECT_EQ(FindComment(comments, "Funktionen", "c(x)", true), 0);  // the first in list order
  EXPECT_EQ(FindComment(comments, "Funktionen", "c(x)", false), 2);
  EXPECT_EQ(FindComment(comments, "funktionen", "c(x)", true), -1);
  EXPECT_EQ(FindComment(comments, "Konstanten", "ä", true), 1);
  EXPECT_EQ(FindComment(comments, "Konstanten", "ä", false), -1);
  EXPECT_EQ(CommentKeys(comments), (std::vector<std::string>{"Allgemein", "Animationen",
                                                             "Funktionen", "Konstanten"}));
}

}  // namespace
}  // namespace zw
