// User functions in their three forms, argument lists and library calls.
#include <gtest/gtest.h>

#include <limits>

#include "engine/eval_guard.h"
#include "engine/reference/function_call.h"
#include "engine_fixture.h"

namespace zw::test {
namespace {

// a = x+1, b = x*x, f = k*x as a family in k, g = B*x, h = g(x)+B, B = 3, K = 7.
Engine Calls() {
  Engine engine;
  engine.SetTerm('a', "x+1");
  engine.SetTerm('b', "x*x");
  engine.SetFamily('f', "k*x", 'k');
  engine.SetTerm('g', "B*x");
  engine.SetTerm('h', "g(x)+B");
  engine.SetConstant('B', 3);
  engine.SetConstant('K', 7);
  return engine;
}

TEST(FunctionCall, UserFunctionsInTheirThreeForms) {
  const std::vector<Case> cases = {
      {"a(2)", 3},              {"b(a(2))", 9},
      {"a()", kUndefined},      {"a(1,2)", kUndefined},
      {"f(2)", 14},             {"f(2, 5)", 10},
      {"f(2, 1/0)", kUndefined}, {"f(1/0, 2)", kUndefined},
      {"f( )", kUndefined},     {"f()", kUndefined},
      {"g(2)", 6},              {"g(2, 1, 10)", 20},
      {"g(2, 1.9, 10)", 20},    {"g(2, 26, 10)", 6},
      {"g(2, 1/0, 10)", 6},     {"g(2, 1, 1/0)", kUndefined},
      {"g(2, 1, 10, 1, 4)", 8}, {"h(2, 1, 10)", 30},
      {"g(2, -0.5, 10)", 6},    // -0.5 truncates to 0 and binds A
      {"g(2, -1, 10)", 6},      {"g(2, 25.99, 10)", 6},
      {"g(2, 10^30, 10)", 6},   {"g(2, 2^64, 10)", 6},
      {"g(2, 1, 10, 1)", kUndefined},  // four arguments: a library lookup
      {"e(1)", kUndefined},     {"A(1)", kUndefined},
      {"_F1(x,1)", kUndefined}, {"a(1/0)", kUndefined},
      {"2a(1)", 4},             {"a(1)*a(2)", 6},
      {"a(1)a(2)", kUndefined},  // one name piece: the name is a(1)a
      {"a(1)(2)", kUndefined},  {"a (1)", kUndefined},
      {"a(2))", kUndefined},
  };
  // Long terms are scanned with the parenthesis table, short ones directly.
  Engine padded = Calls();
  for (FunctionSlot& slot : padded.slots) slot.Term = Padded(slot.Term);
  ExpectCases(Calls(), cases, 3);
  ExpectCases(padded, cases, 3);
}

// The family parameter of the caller never reaches a called function; constants bound for
// a call stay within it.
TEST(FunctionCall, CallsSeeOnlyTheirOwnInputs) {
  Engine engine = Calls();
  engine.SetTerm('k', "k");
  EXPECT_EQ(engine.Reference("k(0)", 3, 'k', 9), Outcome(7));
  EXPECT_EQ(engine.Reference("g(1, 1, 10)+B"), Outcome(13));
  bool undefined = true;
  ConstantTable constants = engine.constants;
  EvaluateReference(engine.Env(), "g(1, 1, 10)", undefined, constants, 0);
  EXPECT_EQ(constants[1], 3);
}

TEST(FunctionCall, SplitArgumentsEvaluatesEveryArgument) {
  const Engine engine = Calls();
  const EvalEnvironment env = engine.Env();
  EvalGuard guard;
  const EvalContext context{env, guard, engine.constants, 3, 0, 0};
  struct Row {
    const char* text;
    std::vector<int> none;  // 1 for an undefined argument
    std::vector<Real> values;
  };
  for (const Row& row : std::vector<Row>{
           {"", {}, {}},
           {" ", {1}, {0}},
           {"1,", {0, 1}, {1, 0}},
           {"1/0,x,(1,2),a(1)", {1, 0, 1, 0}, {0, 3, 0, 2}},
           {",,", {1, 1, 1}, {0, 0, 0}},
       }) {
    const std::vector<TFValue> args = SplitArguments(context, row.text, 0);
    ASSERT_EQ(args.size(), row.none.size()) << row.text;
    for (std::size_t i = 0; i < args.size(); ++i) {
      EXPECT_EQ(args[i].None, row.none[i]) << row.text << " #" << i;
      EXPECT_EQ(ArgumentValue(args[i]), row.values[i]) << row.text << " #" << i;
    }
  }
}

class LibraryCall : public FakeLibraryTest {
 protected:
  void SetUp() override {
    engine_ = Calls();
    FakeLibraryTest::SetUp();
  }
};

TEST_F(LibraryCall, ResultsFailuresAndArguments) {
  const Real inf = std::numeric_limits<Real>::infinity();
  ExpectCases(engine_,
              {
                  {"Nan", kUndefined},       {"Nan()", kUndefined},
                  {"Fail(1)", kUndefined},   {"Inf", inf},
                  {"-Inf", -inf},            {"Inf-Inf", kUndefined},  // inf - inf faults
                  {"Inf*0", kUndefined},     {"1/Inf", 0},
                  {"Count", 0},              {"Count()", 0},
                  {"Count( )", 1},           {"Count(1,(2,3),a(1,2))", 3},
                  {"NoneMask(1, 1/0, , x)", 6}, {"count(1)", kUndefined},
                  {"Missing(1)", kUndefined}, {"_Count(1)", kUndefined},  // no user library
                  {"e(1)", kUndefined},      // the user's function e, which is empty
                  {"e(1,2)", 42},            // two arguments, e no family: the library
                  {"a(1,2)", kUndefined},    // no function a in the library
                  {"RaiseFlags+1", 2},       {"1+RaiseFlags", 2},
                  {"2^RaiseFlags", 2},
              },
              3);
}

TEST_F(LibraryCall, UserLibraryWithoutItsUnderscore) {
  ASSERT_TRUE(libraries_.Load(LibraryKind::User, ZW_FAKE_LIBRARY));
  ExpectCases(engine_,
              {
                  {"_Count(1,2)", 2},  {"_Inf", std::numeric_limits<Real>::infinity()},
                  {"_Nan", kUndefined}, {"__Count", kUndefined}, {"_", kUndefined},
              },
              3);
}

}  // namespace
}  // namespace zw::test
