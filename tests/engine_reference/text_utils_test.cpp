// Stand-alone letters, substitution and the call dependencies between the rows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/text_utils.h"

namespace zw {
namespace {

TEST(TextUtils, FindStandaloneLetter) {
  struct Row {
    const char* text;
    char letter;
    int expected;
  };
  for (const Row& row : std::vector<Row>{
           {"abs(b)+b", 'b', 5}, {"B+b", 'b', 3}, {"ab", 'b', -1}, {"b(x)", 'b', -1},
           {"2b", 'b', 2},       {"b2", 'b', -1}, {"_b", 'b', -1}, {"b_", 'b', -1},
           {"", 'b', -1},        {"B", 'B', 1},   {"x*B", 'b', 3}, {"\xE4" "b", 'b', 2},
       })
    EXPECT_EQ(FindStandaloneLetter(row.text, row.letter), row.expected) << row.text;
}

TEST(TextUtils, SubstituteLetter) {
  struct Row {
    const char* text;
    bool allowBare;
    Real value;
    const char* expected;
  };
  for (const Row& row : std::vector<Row>{
           {"x+1", true, 2.5, "2.5+1"},
           {"2x", true, 2.5, "2(2.5)"},
           {"3*x", true, -1, "3*(-1)"},
           {"x^2", true, -1, "(-1)^2"},
           {"(x)", true, -1, "(-1)"},
           {"x", true, -1, "-1"},
           {"x-X", true, -1, "-1-(-1)"},
           {"xa", true, 2, "xa"},
           {"x(2)", true, 2, "x(2)"},
           {"x+X*x", false, 2, "(2)+(2)*(2)"},
           {"x^2", true, 2, "2^2"},
           {"2^x", true, -1, "2^(-1)"},
       })
    EXPECT_EQ(SubstituteLetter(row.text, 'x', row.allowBare, row.value), row.expected)
        << row.text;
  // The written numbers read back to the value; they are never searched for the letter again.
  EXPECT_EQ(SubstituteLetter("e+E", 'e', true, 1e-5L), "0.00001+0.00001");
  // A number that is no plain decimal always stands in parentheses.
  EXPECT_EQ(SubstituteLetter("x^2+x", 'x', true, 1.0L / 3),
            "0.33333333333333333334^2+0.33333333333333333334");
  EXPECT_EQ(SubstituteLetter("x^2+x", 'x', true, std::ldexp(1.0L, -70)), "(1/2^70)^2+(1/2^70)");
}

std::array<std::string, 26> Rows(std::initializer_list<std::pair<char, std::string>> rows) {
  std::array<std::string, 26> texts;
  for (const auto& [name, text] : rows) texts[name - 'a'] = text;
  return texts;
}

TEST(TextUtils, CollectDependencies) {
  const auto texts = Rows({{'a', "b(x)+1"}, {'b', "2x"}, {'c', "a(x)"}});
  TFunctionArray list;
  bool cycle = true;
  CollectDependencies(texts, 0, list, cycle);
  EXPECT_EQ(list, (TFunctionArray{1}));
  EXPECT_FALSE(cycle);
  list.clear();
  CollectDependencies(texts, 2, list, cycle);
  EXPECT_EQ(list, (TFunctionArray{0, 1}));
  EXPECT_FALSE(cycle);
  // A cycle is reaching an entry the list held at the start; with an empty list a function
  // that calls itself only lists itself.
  list.clear();
  CollectDependencies(Rows({{'a', "a(x)"}}), 0, list, cycle);
  EXPECT_EQ(list, (TFunctionArray{0}));
  EXPECT_FALSE(cycle);
}

TEST(TextUtils, HasCycle) {
  struct Row {
    std::array<std::string, 26> texts;
    char function;
    bool cycle;
  };
  for (const Row& row : std::vector<Row>{
           {Rows({{'a', "a(x)"}}), 'a', true},
           {Rows({{'a', "b(x)"}, {'b', "a(x)"}}), 'b', true},
           {Rows({{'a', "b(x,1)"}, {'b', "a(x)"}}), 'b', true},  // two arguments count
           {Rows({{'a', "b(x,1,2)"}, {'b', "a(x)"}}), 'b', true},
           {Rows({{'a', "b(x,1,2,3)"}, {'b', "a(x)"}}), 'b', false},  // four do not
           {Rows({{'a', "2a(x)"}}), 'a', true},
           {Rows({{'a', "ba(x)"}}), 'a', false},
           {Rows({{'a', "_a(x)"}}), 'a', false},
           {Rows({{'a', "a(x"}}), 'a', false},              // no matching parenthesis
           {Rows({{'a', "a(f(x,1),g(2,3))"}}), 'a', true},  // inner commas belong to f, g
           {Rows({{'a', "a()"}}), 'a', true},               // no argument text: count 1
           {Rows({{'a', "A(x)"}}), 'a', false},
           {Rows({{'a', "c(x)"}, {'c', "d(x)"}, {'d', "c(x)+a(1)"}}), 'a', true},
           // A cycle loaded from a file that does not pass through the function.
           {Rows({{'a', "b(x)"}, {'b', "c(x)"}, {'c', "b(x)"}}), 'a', false},
       }) {
    EXPECT_EQ(HasCycle(row.texts, row.function - 'a'), row.cycle)
        << row.texts[row.function - 'a'];
  }
}

// Long rows full of nested calls are each read once.
TEST(TextUtils, DependenciesOfLongAndDeepRows) {
  std::string calls;
  for (char f = 'a'; f <= 'z'; ++f) calls += std::string(1, f) + "(";
  calls += std::string(26, ')');
  for (int k = 0; k < 2000; ++k)
    calls += "+a(" + std::string(200, '(') + std::string(200, ')') + ")";
  std::array<std::string, 26> texts;
  texts.fill(calls);
  texts[0] = "b(x)";
  EXPECT_TRUE(HasCycle(texts, 0));
  EXPECT_FALSE(HasCycle(Rows({{'a', std::string(1000000, '(')}}), 0));
}

TEST(TextUtils, Contains) {
  EXPECT_TRUE(Contains(3, {1, 3}));
  EXPECT_FALSE(Contains(2, {1, 3}));
  EXPECT_FALSE(Contains(0, {}));
}

}  // namespace
}  // namespace zw
